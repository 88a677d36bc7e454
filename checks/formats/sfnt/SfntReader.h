#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>
#include <string_view>

namespace cofferly {

// An sfnt font starts with its version: 1.0 for TrueType outlines (Apple's fonts say "true"),
// "OTTO" for OpenType's CFF outlines. The high byte of the table count that follows is 0 in every
// font, and belongs to the magic.
inline constexpr std::array<TMagic, 1> TrueTypeMagic{{{0, std::string_view("\0\1\0\0\0", 5)}}};
inline constexpr std::array<TMagic, 1> AppleTrueTypeMagic{{{0, std::string_view("true\0", 5)}}};
inline constexpr std::array<TMagic, 1> OpenTypeMagic{{{0, std::string_view("OTTO\0", 5)}}};

// A TrueType or OpenType font: the table directory walked, and each table's checksum compared
// with its bytes, as the font's own tools do (the head table's with its checksum adjustment taken
// as zero). A table outside the output, tables that overlap, or two or more checksums that
// disagree are a broken structure; one table's checksum alone is a flaw that fonts carry and font
// tools pass over. The font ends behind its last table, with the zeros that pad it to four bytes.
class TSfntReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
