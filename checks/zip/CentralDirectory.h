#pragma once

#include "CentralEntry.h"
#include "ZipLayout.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <functional>

namespace cofferly {

// Called with an entry; false stops the walk as failed.
using TEntryVisit = std::function<bool(const TCentralEntry& entry)>;

// Walks the central directory where the layout puts it, front to back through one large buffer:
// every entry must start with its signature and its name, extra field and comment must end inside
// the directory, the last one exactly at its end, and the entries must be as many as the end
// record counts (in its 16 bits, as unzip compares them, for the plain record). Every stride-th
// entry, from the first on, is read whole and visited; the others are only stepped over, which
// keeps a directory of many entries quick. True when all of that holds and every visit returned
// true.
bool WalkCentralDirectory(TFinishedOutput& output, const TZipLayout& layout, std::uint64_t stride,
                          const TEntryVisit& visit);

} // namespace cofferly
