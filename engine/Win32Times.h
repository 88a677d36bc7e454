#pragma once

#include "FileLayer.h"

#include <windows.h>

namespace cofferly {

// Windows counts file times in 100-nanosecond ticks since 1601-01-01 UTC.
TFileTime FileTimeFromTicks(std::int64_t ticks);
FILETIME TicksOf(const TFileTime& time);

} // namespace cofferly
