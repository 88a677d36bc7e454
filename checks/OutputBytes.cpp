/*
 * Reads a stretch of an output into a vector cut to what was read.
 */
#include "OutputBytes.h"

namespace cofferly {

std::vector<std::uint8_t> BytesAt(TFinishedOutput& output, std::int64_t offset, std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    bytes.resize(output.ReadAt(offset, bytes));
    return bytes;
}

} // namespace cofferly
