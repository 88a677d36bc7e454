#pragma once

#include "Keys.h"

namespace cofferly {

using TBlock = std::array<std::uint8_t, BlockSize>;

// Position p of every block uses the key byte K[(p + 1) mod 256] and the offset
// (p + 1) mod 11. Locking exclusive-ors first and adds second; unlocking subtracts first and
// exclusive-ors second; both wrap within 8 bits. The input block is left unchanged.
void LockBlock(const TKeyString& keyString, const TBlock& input, TBlock& output);
void UnlockBlock(const TKeyString& keyString, const TBlock& input, TBlock& output);

} // namespace cofferly
