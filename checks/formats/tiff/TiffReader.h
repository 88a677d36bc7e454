#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The byte-order mark and the number 42 a TIFF image starts with, in its two byte orders.
inline constexpr std::array<TMagic, 1> TiffLittleMagic{{{0, std::string_view("II*\0", 4)}}};
inline constexpr std::array<TMagic, 1> TiffBigMagic{{{0, std::string_view("MM\0*", 4)}}};

// A TIFF image in either byte order: its chain of image file directories walked from the header,
// with the directories that entries point to (sub-images, Exif, GPS), and the end taken as the
// furthest end of anything referenced: directories, values stored apart from their entries,
// strips, tiles and embedded JPEG data. A first directory that is missing, or holds no entries
// or more than libtiff reads, is broken. An entry of a type libtiff does not know is a flaw it
// passes over: such flaws spread through the file (FlawSpread.h) are broken. Entries that point
// outside the output leave the end unsettled, as tools read such files; so does a referenced end
// past where the fill may start (a file cut short), but for the few bytes an original's own last
// bytes may share with the fill. TIFF may hold unreferenced data after that end: it is kept up to
// the fill.
class TTiffReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
