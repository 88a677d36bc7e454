#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>
#include <string_view>

namespace cofferly {

// An embedded OpenType file holds 0x504C, little-endian, at 34; its version at 8 is one of three.
inline constexpr std::array<TMagic, 2> Eot1Magic{
    {{34, "LP"}, {8, std::string_view("\0\0\1\0", 4)}}};
inline constexpr std::array<TMagic, 2> Eot21Magic{
    {{34, "LP"}, {8, std::string_view("\1\0\2\0", 4)}}};
inline constexpr std::array<TMagic, 2> Eot22Magic{
    {{34, "LP"}, {8, std::string_view("\2\0\2\0", 4)}}};

// An embedded OpenType (EOT) file: its header of fixed fields, then its names (and for later
// versions the root string and signature fields) each behind its size, then the font data. The
// font data of a font neither compressed nor obfuscated is a TrueType or OpenType font, read as
// TSfntReader reads one. Reserved fields and padding that are not zero, or a name of an odd size,
// are flaws, and flaws spread over the header a broken structure; a size past the output, font
// data past the file's size, or a broken font inside is broken. The file ends at its size
// field, settled when the font data ends there.
class TEotReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
