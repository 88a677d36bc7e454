#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The capture pattern every Ogg page starts with, the first page at the file's start.
inline constexpr std::array<TMagic, 1> OggMagic{{{0, "OggS"}}};

// An Ogg file: its pages walked from the first on, each page's CRC-32 compared (those of the
// first MiB and of the last 64 KiB before the fill, all of them under --verify). A page whose CRC
// does not hold, a version other than 0, or a garbled capture pattern where a stream is still
// open is a broken structure. The file ends behind the last whole page; after pages that end
// every open stream, a chained stream's pages follow while they start with "OggS" and their CRC
// holds.
class TOggReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
