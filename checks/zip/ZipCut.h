#pragma once

#include "ZipLayout.h"

#include <cstdint>

namespace cofferly {

// Where an unlocked output that holds the archive of layout is cut, so that no byte the archive
// declares as its own is lost and no byte of the fill (the lock string in the clear) is left that
// the archive does not claim; size when nothing is to go. size is the output's, which holds the
// end record whole.
//
// The end record declares where the archive ends: its comment's declared length after it. That is
// the end. It lies where the fill starts for most archives, and inside the run of key bytes when
// the comment's last bytes equal the key bytes at their places (comments and lock strings are both
// text, so a comment's last character matches far more often than once in 256): the cut falls
// there. The bag cannot tell such a comment from one declared longer than the bytes that were
// there, so that malformed archive keeps the key bytes up to its declared end, or the whole output
// when its comment is declared past it: a few key bytes, no lost byte. Bytes that follow the
// archive before the fill starts (zero padding, a newline, a trailer) are the original's and stay;
// the archive does not declare them, so those that equal the key bytes where the fill starts go
// with it, as for any kind. Everything before the end record (data in front, ZIP64 records) lies
// before the cut, and the end record itself is never cut into.
std::int64_t ZipCut(const TZipLayout& layout, std::int64_t fillStart, std::int64_t size);

} // namespace cofferly
