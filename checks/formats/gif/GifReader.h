#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The signature and version a GIF image starts with, in its two versions.
inline constexpr std::array<TMagic, 1> Gif87Magic{{{0, "GIF87a"}}};
inline constexpr std::array<TMagic, 1> Gif89Magic{{{0, "GIF89a"}}};

// A GIF image: its header, logical screen descriptor and colour tables, then its blocks walked to
// the trailer (0x3B): extensions and images, each with its chain of sub-blocks. The LZW codes of
// the images are followed within a budget (every one, with --verify). A byte between blocks that
// starts none (decoders skip it), an LZW minimum code size out of 2..8 or a code beyond the table
// built so far (decoders end the image there) is a flaw: flaws spread through the file are a
// broken structure (FlawSpread.h), one bad spot is not. A code size over 12, which decoders stop
// at, is broken; an image outside the logical screen is not, as decoders clip it. A GIF that stops
// without its trailer leaves the end unsettled, as decoders show such a file.
class TGifReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
