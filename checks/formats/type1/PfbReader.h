#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A Type 1 font in segments (PFB) starts with the marker of a text segment, and that segment with
// the PostScript comment "%!" ("%!PS-AdobeFont-1.0", "%!FontType1").
inline constexpr std::array<TMagic, 2> PfbMagic{{{0, "\x80\x01"}, {6, "%!"}}};

// A Type 1 font in segments: each a marker byte 0x80, its type (1 text, 2 binary) and its
// length as four bytes little-endian, up to the end marker 0x80 0x03. The text segments hold
// PostScript: control characters other than white space in them are flaws, and flaws spread
// over them a broken structure. The first binary segment is the font's private part, eexec
// encrypted: its first bytes must decrypt to text. A segment of another type, a segment past the
// output or eexec data that decrypts to no text is broken. The font ends behind the end marker;
// a font without one, whose segments run into the fill, leaves its end open.
class TPfbReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
