#pragma once

#include "checks/Magic.h"
#include "engine/FileLayer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// A frame's magic number, 0xFD2FB528, as its little-endian bytes.
inline constexpr std::array<TMagic, 1> ZstdMagic{{{0, "\x28\xB5\x2F\xFD"}}};
// A skippable frame's magic number runs from 0x184D2A50 to 0x184D2A5F: these are its three high
// bytes, and StartsZstdFrame checks the low byte's range.
inline constexpr std::array<TMagic, 1> ZstdSkippableMagic{{{1, "\x2A\x4D\x18"}}};
inline constexpr std::size_t ZstdMagicSize = ZstdMagic[0].Bytes.size();

struct TZstdFrame {
    std::int64_t End = 0;
    // The frame needs a dictionary, or a window larger than the decoder takes
    // (ZstdLargestWindowLog): decoding it says nothing of the lock string.
    bool Undecodable = false;
};

// Whether head starts with a zstd frame's or a skippable frame's magic number.
bool StartsZstdFrame(std::span<const std::uint8_t> head);
// Whether a zstd frame or a skippable frame starts at offset.
bool StartsZstdFrame(TFinishedOutput& output, std::int64_t offset);

// Where the frame at offset ends, walking its header and its block headers without decoding:
// behind a skippable frame's data, or behind the last block and the content checksum. Nothing
// when a reserved bit is set, a block is of the reserved type or larger than any block may be,
// or the frame runs past the output's end.
std::optional<TZstdFrame> ZstdFrameEnd(TFinishedOutput& output, std::int64_t offset);

} // namespace cofferly
