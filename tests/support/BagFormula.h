#pragma once

#include "TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cofferly::test {

// The bag-file format worked out byte by byte from its defining formulas, without the engine's
// tables, so that tests compare the program against something it did not compute. lockBytes is
// the lock string as the bytes its key is made from (its Windows-1252 bytes), p a position within
// a 4096-byte block.

// K[(p + 1) mod 256] with K[j] = L[j mod m]: the key byte of block position p.
std::uint8_t KeyByteAt(std::string_view lockBytes, std::size_t p);
// (p + 1) mod 11: the position offset of block position p.
std::uint8_t OffsetAt(std::size_t p);
// ((source xor key byte) + offset) mod 256.
std::uint8_t LockedByte(std::uint8_t source, std::string_view lockBytes, std::size_t p);
// (locked - offset) mod 256, then xor key byte.
std::uint8_t UnlockedByte(std::uint8_t locked, std::string_view lockBytes, std::size_t p);

// The bag file that locking source must give: max(1, ceil(S / 4096)) blocks holding the source's
// locked bytes, then fill bytes (p + 1) mod 11 (a key byte locked with itself).
TBytes ExpectedBag(const TBytes& source, std::string_view lockBytes);
// What unlocking the bag of source gives: the source, then to the end of the final block the key
// bytes of those positions, since a fill byte minus its offset is 0.
TBytes ExpectedUnlocked(const TBytes& source, std::string_view lockBytes);
// Every byte of bag unlocked with lockBytes, right or wrong.
TBytes UnlockedWith(const TBytes& bag, std::string_view lockBytes);

} // namespace cofferly::test
