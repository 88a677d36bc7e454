#include "OutputBytes.h"

namespace cofferly {

std::vector<std::uint8_t> BytesAt(TFinishedOutput& output, std::int64_t offset, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    bytes.resize(output.ReadAt(offset, bytes));
    return bytes;
}

std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

} // namespace cofferly
