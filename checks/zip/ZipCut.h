#pragma once

#include "ZipLayout.h"

#include <cstdint>

namespace cofferly {

// Where an unlocked output that holds the archive of layout is cut, so that neither a byte of
// the original is lost nor a byte of the fill (the lock string in the clear) is left; size when
// nothing is to go.
//
// The original ends where the fill starts, unless its own last bytes equal the key bytes at their
// places. The end record tells where the archive ends: right at the fill's start for most archives;
// before it when bytes follow the archive (zero padding, a newline, a trailer), which are the
// original's and stay. When the declared comment reaches into the fill, the bag cannot tell a
// comment whose last bytes equal the key bytes from a comment declared longer than the bytes that
// were there. A run of fewer than KeptCommentRun such bytes is taken as fill: ZIP test suites hold
// comments declared 1 and 32 bytes too long, whereas a comment ends in a key byte by chance about
// once in 256 commented archives and then loses that one byte. A longer run was written so on
// purpose, and is kept. The end record itself is never cut into.
std::int64_t ZipCut(const TZipLayout& layout, std::int64_t fillStart, std::int64_t size);

inline constexpr std::int64_t KeptCommentRun = 64;

} // namespace cofferly
