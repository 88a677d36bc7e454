#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace cofferly {

// The bag-file format worked out byte by byte from its defining formulas, without the engine's
// tables, so that tests compare the engine against something it did not compute.

// K[(p + 1) mod 256] with K[i] = L[i mod m]: the key byte of block position p.
std::uint8_t KeyByteAt(std::string_view lockString, std::size_t p);
// (p + 1) mod 11: the position offset of block position p.
std::uint8_t OffsetAt(std::size_t p);
// ((source xor key byte) + offset) mod 256.
std::uint8_t LockedByte(std::uint8_t source, std::string_view lockString, std::size_t p);
// (locked - offset) mod 256, then xor key byte.
std::uint8_t UnlockedByte(std::uint8_t locked, std::string_view lockString, std::size_t p);

// max(1, ceil(S / 4096)) blocks: the source's locked bytes, then fill bytes (p + 1) mod 11.
std::vector<std::uint8_t> ExpectedBag(const std::vector<std::uint8_t>& source,
                                      std::string_view lockString);
// What unlocking the bag of source gives: the source, then to the end of the final block the key
// bytes of those positions, since a fill byte minus its offset is 0.
std::vector<std::uint8_t> ExpectedUnlocked(const std::vector<std::uint8_t>& source,
                                           std::string_view lockString);

// Deterministic bytes in which every byte value occurs.
std::vector<std::uint8_t> SampleBytes(std::size_t size, std::uint32_t seed = 1);

} // namespace cofferly
