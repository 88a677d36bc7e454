#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The signature a 7z archive starts with.
inline constexpr std::array<TMagic, 1> SevenZipMagic{{{0, "7z\xBC\xAF\x27\x1C"}}};

// A 7z archive: its signature header's CRC compared over the next header's offset, size and CRC,
// and the next header, which lists the packed streams between the two, compared with that CRC.
// The archive ends behind the next header. A signature header or next header whose CRC differs
// before the fill starts, or a version 7-Zip does not read, is a broken structure; the packed
// streams themselves are skipped (a mistake there shows only when they are decoded). A next
// header that runs into the fill (a cut-short or split archive) leaves the end unsettled.
class TSevenZipReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
