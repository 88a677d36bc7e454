#pragma once

#include <cstdint>
#include <span>

namespace cofferly {

// One entry as the central directory gives it, with the sizes and the local header's offset
// taken from the ZIP64 extra field where the header holds all ones in their place.
struct TCentralEntry {
    std::uint16_t Flags = 0;
    std::uint16_t Method = 0;
    std::uint32_t Crc = 0;
    std::uint64_t CompressedSize = 0;
    std::uint64_t OriginalSize = 0;
    std::uint64_t LocalOffset = 0;
    std::span<const std::uint8_t> Name;
};

// Reads the entry from its central header, whose name, extra field and comment are all within
// header. False when a value marked as held in the ZIP64 extra field is not there.
bool ReadCentralEntry(std::span<const std::uint8_t> header, TCentralEntry& entry);

} // namespace cofferly
