#pragma once

#include <cstdint>
#include <string>

namespace cofferly {

// Locking writes whole blocks, and at least one: a file of any other size is no bag, and
// unlocking it would only report garbage as a success. Throws EInOutError (ioNotABag, or
// ioEmptyBag for an empty file) naming path.
void CheckBagSize(std::int64_t size, const std::string& path);

} // namespace cofferly
