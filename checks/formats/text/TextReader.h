#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// Text, of any name, found by its content (TextBytes.h) when no other kind is. Text has no
// structure that says where it ends, but it ends with a line end, and no lock string holds LF or
// NUL, so the key bytes of the fill can never continue it: text whose last byte before the fill is
// LF (UTF-8, ASCII, 8-bit code pages, UTF-16 in big-endian order) or NUL (UTF-16 in little-endian
// order) ends exactly where the fill starts. Text whose last line has no line end may go on in
// bytes that equal the key bytes, and its whole last block stays. A mistyped lock string shows in
// how the bytes of the mistyped character differ from the rest (MistypedCharacter.h): damage
// spread through the file. Likely, not certain: a file needs a few dozen bytes per lock string
// character for it.
// Whether text whose last byte is last ends there: a line end, or the NUL of UTF-16's.
bool EndsALine(std::uint8_t last);

class TTextReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
