#pragma once

#include "CentralEntry.h"
#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// True when the entry's data, starting at dataStart in output, unpacks to the central directory's
// original size and CRC-32. Stored and deflated data are read through; an encrypted entry, or one
// packed by another method, cannot be unpacked without more than the archive and is taken as it
// is.
bool EntryDataIntact(TFinishedOutput& output, const TCentralEntry& entry, std::int64_t dataStart);

} // namespace cofferly
