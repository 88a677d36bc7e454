#pragma once

#include "Constants.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace cofferly {

// The lock string repeated (or cut) to exactly KeyLength bytes.
using TKeyString = std::array<std::uint8_t, KeyLength>;
// The per-position key bytes of a block: KB[p] = K[(p + 1) mod 256]. The job fills its input
// block with it before every read, so a short read leaves key bytes behind the data.
using TKeyBlock = std::array<std::uint8_t, BlockSize>;

// Repeats lockString until it fills KeyLength bytes; characters after the 256th have no effect.
// Throws std::invalid_argument for an empty lock string, which could never fill the key.
TKeyString MakeKeyString(std::string_view lockString);

TKeyBlock MakeKeyBlock(const TKeyString& keyString);

} // namespace cofferly
