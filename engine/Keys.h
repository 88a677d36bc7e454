#pragma once

#include "Constants.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace cofferly {

// The bytes no lock string holds: neither program takes a NUL or a line end (CR, LF) into one, as
// no typed line of text holds them. Locking fills a file's last block with key bytes, so a file
// whose last byte is one of these ends exactly where those key bytes start.
inline constexpr std::string_view BytesNeverInLockString{"\0\r\n", 3};

inline bool NeverInLockString(std::uint8_t byte) {
    return BytesNeverInLockString.find(static_cast<char>(byte)) != std::string_view::npos;
}

// The lock string repeated (or cut) to exactly KeyLength bytes.
using TKeyString = std::array<std::uint8_t, KeyLength>;
// The per-position key bytes of a block: KB[p] = K[(p + 1) mod 256]. The job fills its input
// block with it before every read, so a short read leaves key bytes behind the data.
using TKeyBlock = std::array<std::uint8_t, BlockSize>;

// Repeats lockString until it fills KeyLength bytes; characters after the 256th have no effect.
// Throws std::invalid_argument for an empty lock string, which could never fill the key.
TKeyString MakeKeyString(std::string_view lockString);

TKeyBlock MakeKeyBlock(const TKeyString& keyString);

// How many positions apart the key bytes repeat, from 1 to KeyLength: the lock string's length
// when it has KeyLength characters or fewer and is not itself a shorter text repeated. Positions
// this far apart take their key bytes from one character of the lock string, so a mistyped
// character changes the bytes of exactly those positions.
std::size_t KeyPeriod(const TKeyBlock& keyBlock);

} // namespace cofferly
