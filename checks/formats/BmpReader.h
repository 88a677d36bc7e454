#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A BMP image starts with "BM". Every info header is shorter than 256 bytes, so the high bytes of
// its size, behind the file header, belong to the magic too.
inline constexpr std::array<TMagic, 2> BmpMagic{{{0, "BM"}, {15, std::string_view("\0\0\0", 3)}}};

// A BMP image: its file header and the info header after it. The header size must be one that
// writers use, the planes 1, the bits per pixel and the compression known and fit for each other,
// the size non-empty and the pixels after the headers: anything else is broken, as decoders stop
// at it. The image size of uncompressed pixels is not judged: decoders count the rows themselves,
// and writers put all kinds of values there. The image ends at the file-size field when
// that agrees with where the pixels (and an embedded colour profile) end; some writers put 0 or a
// wrong size there, so any other file size leaves the end unsettled, as does a file size that lies
// in the fill (a file cut short).
class TBmpReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
