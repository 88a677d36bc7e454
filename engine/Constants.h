#pragma once

#include <cstddef>
#include <string_view>

namespace cofferly {

// Bytes in a block: the unit of every read, transform and write.
inline constexpr std::size_t BlockSize = 4096;
// Bytes in the key string; the key byte repeats every KeyLength block positions.
inline constexpr std::size_t KeyLength = 256;
// The position offset is the position number modulo this, so it runs from 0 to 10.
inline constexpr unsigned OffsetModulus = 11;
// Fewest characters the window and the command line accept as a lock string.
inline constexpr std::size_t MinLockLength = 5;
// A name ending in these four characters (in any letter case) is unlocked, any other locked.
inline constexpr std::string_view BagExtension = ".CFY";

static_assert(BagExtension.size() == 4, "the mode decision compares exactly four characters");

} // namespace cofferly
