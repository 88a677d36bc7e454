#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// An ISO base media file's first box is most often its file type box.
inline constexpr std::array<TMagic, 1> Mp4Magic{{{4, "ftyp"}}};

// An ISO base media file (MP4, QuickTime, HEIF): its top-level boxes walked by their sizes from
// the first (a file type box, or for QuickTime a movie, media data, wide, free or skip box) to
// where the chain stops, then each movie box and movie fragment box walked as IsoMovie.h says. A
// file without a movie or meta box, or a movie box that does not hold, is a broken structure: a
// mistyped key byte in a size sends the chain astray, and in a table its count or offsets disagree.
// The file ends where the chain stops; a last box that runs to the end, or past it, leaves the end
// unsettled.
class TMp4Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
