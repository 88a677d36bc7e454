/*
 * Tests for zero first, since 0 % 4096 is 0 and an empty file would otherwise pass as whole
 * blocks.
 */
#include "BagSize.h"

#include "Constants.h"
#include "InOutError.h"

namespace cofferly {

void CheckBagSize(std::int64_t size, const std::string& path) {
    if (size == 0)
        throw EInOutError(ioEmptyBag, path);
    if (size % static_cast<std::int64_t>(BlockSize) != 0)
        throw EInOutError(ioNotABag, path);
}

} // namespace cofferly
