#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A file of compress(1) (.Z) starts with 1F 9D.
inline constexpr std::array<TMagic, 1> CompressMagic{{{0, "\x1F\x9D"}}};

// A compress (.Z) file: its header (the largest code width, 9 to 16 bits, and block mode) and the
// LZW codes behind it, walked as ncompress reads them, widening at each table size and skipping to
// the end of the group of eight codes where it widens or the table is cleared. A width over 16
// bits, or a code beyond the next free table entry (which ncompress stops at as corrupt input), is
// a broken structure; such codes far apart are spread damage. The codes are walked as far as
// DecodeLimit allows, and only before the fill's start, as the key bytes behind the end are no
// codes. Nothing in the file tells where it ends, so the end is left unsettled.
class TCompressReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
