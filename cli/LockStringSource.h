#pragma once

#include "Options.h"
#include "engine/StandardDescriptors.h"

#include <string>

namespace cofferly {

// The one lock string for all files, as Windows-1252 bytes: the first line of the descriptor
// given by --lock-string-fd, or else typed on the terminal with echo off, twice when anyToLock
// (a mistyped lock string would lock a file for good). Throws EUsageError when it cannot be had
// (a descriptor the program was started with closed among them) or is refused, and EStopped when
// a stop signal comes while waiting for it.
std::string ObtainLockString(const TOptions& options, bool anyToLock, const TClosedAtStart& closed);

} // namespace cofferly
