#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>
#include <string_view>

namespace cofferly {

// An icon or cursor starts with a reserved 0 and its type: 1 for icons, 2 for cursors.
inline constexpr std::array<TMagic, 1> IcoMagic{{{0, std::string_view("\0\0\1\0", 4)}}};
inline constexpr std::array<TMagic, 1> CurMagic{{{0, std::string_view("\0\0\2\0", 4)}}};

// A Windows icon or cursor: its directory, and each image it points to, a PNG image (read as
// TPngReader reads one, its chunks' CRCs compared) or a bitmap behind its info header (the
// header's size, planes and bits per pixel). No images, an image outside the output, an image
// that is neither, or a broken PNG image is a broken structure; a bitmap whose size in the
// directory is too small for its colour rows, or whose dimensions differ from the directory's, is a
// flaw, and flaws spread over the images a broken structure. The file ends behind its furthest
// image.
class TIcoReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
