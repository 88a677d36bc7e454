#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// What a FLAC frame header says: its length (up to and with its CRC-8), the samples it holds and
// its number (the frame's number with fixed block sizes, its first sample's with variable ones).
struct TFlacFrameHeader {
    std::int64_t Length = 0;
    std::uint32_t BlockSize = 0;
    std::uint64_t Number = 0;
    bool VariableBlocks = false;
};

// The header at the start of bytes (16 bytes hold the longest), or nothing when there is none:
// no sync code, a reserved field, a malformed number or a CRC-8 that does not hold.
std::optional<TFlacFrameHeader> ParseFlacFrameHeader(std::span<const std::uint8_t> bytes);

// The longest frame header.
inline constexpr std::size_t FlacFrameHeaderMax = 16;

} // namespace cofferly
