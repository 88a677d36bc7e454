#pragma once

#include "FileLayer.h"

#include <windows.h>

namespace cofferly {

// What TFileIdentity tells of the file that info describes. Windows has no permission bits to
// keep: a new output is the user's to read and write.
TFileIdentity IdentityOf(const BY_HANDLE_FILE_INFORMATION& info);

// Windows counts file times in 100-nanosecond ticks since 1601-01-01 UTC.
TFileTime FileTimeFromTicks(std::int64_t ticks);
FILETIME TicksOf(const TFileTime& time);

} // namespace cofferly
