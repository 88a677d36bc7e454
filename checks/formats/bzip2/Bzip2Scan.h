#pragma once

#include "checks/Magic.h"
#include "engine/FileLayer.h"

#include <array>
#include <cstdint>
#include <span>

namespace cofferly {

// The bytes every bzip2 stream starts with, before its block size.
inline constexpr std::array<TMagic, 1> Bzip2Magic{{{0, "BZh"}}};

// Whether bytes start a bzip2 stream: its magic and a block size from '1' to '9'.
bool StartsBzip2Stream(std::span<const std::uint8_t> bytes);
// Whether the stream head in bytes is followed by a block's or the stream end's magic.
bool Bzip2HeadHolds(std::span<const std::uint8_t> bytes);

// Where a stream ends whose end-of-stream magic is the last one in output from offset from on:
// behind the magic, the combined CRC and the padding to a whole byte. -1 when there is none.
// The magic sits at any bit offset; 48 bits of it do not turn up by chance in compressed data.
std::int64_t LastBzip2StreamEnd(TFinishedOutput& output, std::int64_t from);

} // namespace cofferly
