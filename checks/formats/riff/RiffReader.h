#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A RIFF file starts with "RIFF" and its size, then its form type: each form read is a kind.
inline constexpr TMagic RiffId{0, "RIFF"};
inline constexpr std::array<TMagic, 2> WebpMagic{{RiffId, {8, "WEBP"}}};
inline constexpr std::array<TMagic, 2> WavMagic{{RiffId, {8, "WAVE"}}};
inline constexpr std::array<TMagic, 2> AviMagic{{RiffId, {8, "AVI "}}};

// A RIFF file (WebP, WAV, AVI): its chunk chain walked from the form type to the end the RIFF size
// gives, the subchunks of LIST chunks walked to their own ends (to a depth limit), every chunk id
// four printable characters and every odd chunk padded to an even length. AVI's further RIFFs
// ("AVIX") that follow the first are walked the same way. A chain that does not land exactly on
// its RIFF or LIST end is broken, and so is a RIFF without the chunks its form needs (see
// RiffChunks.h), a WAV format chunk whose block align and byte rate disagree with its channels,
// rate and bits, or a WebP image header its decoder refuses. A RIFF
// size of 0 or 0xFFFFFFFF (a writer that could not go back to fill it in) or beyond the output (a
// file cut short) leaves the end unsettled.
class TRiffReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
