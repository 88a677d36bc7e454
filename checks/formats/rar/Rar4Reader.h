#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The marker block a RAR 4 (and older) archive starts with.
inline constexpr std::array<TMagic, 1> Rar4Magic{{{0, std::string_view("Rar!\x1A\x07\x00", 7)}}};

// A RAR 4 (and older) archive: its blocks walked from the marker to the end-of-archive block,
// each block header's CRC (the low 16 bits of the CRC-32 from its type on) compared where RAR
// sets one, each block's data (a file's packed size, another block's added size) skipped. A
// header whose CRC differs, whose type is none RAR writes, or whose size is too small, before the
// fill starts, is a broken structure. The archive ends behind the end-of-archive block, or, for
// old archives without one, where the chain lands exactly on the fill. Encrypted headers, or a
// chain that runs into the fill, leave the end unsettled.
class TRar4Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
