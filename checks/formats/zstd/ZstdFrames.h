#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>

namespace cofferly {

inline constexpr std::uint32_t ZstdFrameMagic = 0xFD2FB528;
// Skippable frames take any magic from 0x184D2A50 to 0x184D2A5F.
inline constexpr std::uint32_t ZstdSkippableMagic = 0x184D2A50;
inline constexpr std::uint32_t ZstdSkippableMask = 0xFFFFFFF0;

// The magic number of the frame at offset, or nothing where fewer than four bytes are left.
std::optional<std::uint32_t> ZstdMagicAt(TFinishedOutput& output, std::int64_t offset);

struct TZstdFrame {
    std::int64_t End = 0;
    // The frame needs a dictionary, or a window larger than the decoder takes
    // (ZstdLargestWindowLog): decoding it says nothing of the lock string.
    bool Undecodable = false;
};

// Whether a zstd frame or a skippable frame starts at offset.
bool StartsZstdFrame(TFinishedOutput& output, std::int64_t offset);

// Where the frame at offset ends, walking its header and its block headers without decoding:
// behind a skippable frame's data, or behind the last block and the content checksum. Nothing
// when a reserved bit is set, a block is of the reserved type or larger than any block may be,
// or the frame runs past the output's end.
std::optional<TZstdFrame> ZstdFrameEnd(TFinishedOutput& output, std::int64_t offset);

} // namespace cofferly
