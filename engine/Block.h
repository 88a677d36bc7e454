#pragma once

#include "Constants.h"

#include <array>
#include <cstdint>
#include <span>

namespace cofferly {

using TBlock = std::array<std::uint8_t, BlockSize>;
// A block wherever it lies: a TBlock, or a block-sized stretch of a file's buffer.
using TBlockSpan = std::span<std::uint8_t, BlockSize>;
using TConstBlockSpan = std::span<const std::uint8_t, BlockSize>;

} // namespace cofferly
