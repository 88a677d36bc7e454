#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// An LZ4 frame starts with 0x184D2204, a legacy frame (lz4 -l) with 0x184C2102, both little-endian.
inline constexpr std::array<TMagic, 1> Lz4Magic{{{0, "\x04\x22\x4D\x18"}}};
inline constexpr std::array<TMagic, 1> Lz4LegacyMagic{{{0, "\x02\x21\x4C\x18"}}};

// An LZ4 file: frames one after another, with skippable frames (0x184D2A50 to 0x184D2A5F and a
// size) among them. A frame's descriptor must have version 01, its reserved bits clear, a block
// size the format names and the header checksum that agrees with it; each block a size within
// that block size, its checksum where the frame has them, and codes that decode; the end mark,
// then the content checksum over what the blocks decode to, and the content size, where the frame
// has them. Blocks are decoded and hashed as far as DecodeLimit allows, then only walked. Anything
// else is a broken structure. Bytes behind a frame that start no other are data after the end,
// which lz4 passes over with a warning. A legacy frame is its blocks, each decoded within the
// limit, up to the first size word that no block of one has: there it ends.
class TLz4Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
