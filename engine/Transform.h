#pragma once

#include "Block.h"
#include "Keys.h"

namespace cofferly {

// Position p of every block uses the key byte K[(p + 1) mod 256] and the offset
// (p + 1) mod 11. Locking exclusive-ors first and adds second; unlocking subtracts first and
// exclusive-ors second; both wrap within 8 bits. The input block is left unchanged; input and
// output must not overlap.
void LockBlock(const TKeyString& keyString, TConstBlockSpan input, TBlockSpan output);
void UnlockBlock(const TKeyString& keyString, TConstBlockSpan input, TBlockSpan output);

} // namespace cofferly
