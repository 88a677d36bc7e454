#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// An lzip member starts with "LZIP" and its format version.
inline constexpr std::array<TMagic, 1> LzipMagic{{{0, "LZIP"}}};

// Whether this build decodes lzip members; without a decoder only the headers and the member
// sizes judge a lock string.
bool LzipDecoding();

// An lzip file: members one after another, each a 6-byte header (magic, version 1, a dictionary
// size lzip accepts), LZMA data and a 20-byte trailer (CRC-32 and size of the data, size of the
// member). Each member ends behind the first trailer whose member size counts back to the
// member's start; where the build has a decoder, members are decoded as far as DecodeLimit allows,
// and the decoder's end and comparison of the trailer with the data take the place of the count.
// A version or dictionary size lzip refuses, data that does not decode or a trailer that does not
// agree with it, and no trailer at all, are a broken structure. Bytes behind a member that start
// no other are data after the end, which lzip passes over. A file of version 0 (lzip 1.3 and
// older, whose trailer holds no member size) leaves its end unsettled.
class TLzipReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
