#pragma once

#include "Keys.h"

#include <span>

namespace cofferly {

using TBlock = std::array<std::uint8_t, BlockSize>;
// A block wherever it lies: a TBlock, or a block-sized stretch of a file's buffer.
using TBlockSpan = std::span<std::uint8_t, BlockSize>;
using TConstBlockSpan = std::span<const std::uint8_t, BlockSize>;

// Position p of every block uses the key byte K[(p + 1) mod 256] and the offset
// (p + 1) mod 11. Locking exclusive-ors first and adds second; unlocking subtracts first and
// exclusive-ors second; both wrap within 8 bits. The input block is left unchanged; input and
// output must not overlap.
void LockBlock(const TKeyString& keyString, TConstBlockSpan input, TBlockSpan output);
void UnlockBlock(const TKeyString& keyString, TConstBlockSpan input, TBlockSpan output);

} // namespace cofferly
