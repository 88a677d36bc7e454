#pragma once

#include "TempFolder.h"

#include <string_view>

namespace cofferly::test {

// The bag file that locking source with the lock string lockBytes (its Windows-1252 bytes) must
// give, worked out byte by byte from the format's formulas:
//   K[j] = L[j mod m]; block position q uses key byte k = K[(q + 1) mod 256] and offset
//   c = (q + 1) mod 11; locked = ((source byte, or k past the end) ^ k) + c, wrapped to 8 bits;
//   max(1, ceil(S / 4096)) blocks.
TBytes ExpectedBag(const TBytes& source, std::string_view lockBytes);

// What unlocking that bag gives: the source, then up to the bag's size the key byte of each
// position (what the fill bytes unlock into).
TBytes ExpectedUnlocked(const TBytes& source, std::string_view lockBytes);

} // namespace cofferly::test
