#pragma once

#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// True when the first size bytes of output are a ZIP archive that libzip opens read-only with
// its consistency check: an end record whose comment reaches the end, a central directory where
// the record says, and a local header that agrees with every entry. With verifyEntries, every
// entry is also read whole, which checks its data against its CRC; entries that are encrypted or
// use a compression libzip lacks cannot be read and are taken as they are. A failed read of the
// output is thrown as it came.
bool IsConsistentArchive(TFinishedOutput& output, std::int64_t size, bool verifyEntries);

} // namespace cofferly
