#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A gettext message catalog starts with its magic number, written in either byte order.
inline constexpr std::array<TMagic, 1> MoLittleMagic{{{0, "\xDE\x12\x04\x95"}}};
inline constexpr std::array<TMagic, 1> MoBigMagic{{{0, "\x95\x04\x12\xDE"}}};

// A gettext message catalog (.mo), as msgfmt writes it: the header, the tables of original and
// translated strings, the hash table and, from revision 0.1 on, the tables of the strings that
// hold system-dependent segments. Broken, as gettext refuses them: a major revision other than 0
// or 1, a table or a string outside the output, a string not ended by its NUL, a hash entry that
// names no string. A hash table that does not lead to an original string where its hash says it
// must is a check value that disagrees. The catalog ends behind the furthest of its tables and
// strings (with the string's NUL).
class TMoReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
