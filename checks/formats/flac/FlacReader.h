#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The marker a FLAC stream starts with.
inline constexpr std::array<TMagic, 1> FlacMagic{{{0, "fLaC"}}};

// A FLAC file: its metadata blocks walked by their 24-bit lengths up to the one flagged last,
// STREAMINFO first, then its frames as FlacFrames.h says. A first block other than a STREAMINFO
// of 34 bytes, a reserved block type, a block running past the output's end, a frame header that
// does not hold where one must start, or a frame whose CRC-16 does not hold is a broken
// structure. The file ends behind the frame that completes STREAMINFO's total samples; when that
// total is 0 the end is unsettled.
class TFlacReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
