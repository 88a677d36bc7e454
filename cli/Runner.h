#pragma once

#include "ExitStatus.h"
#include "Options.h"
#include "engine/Keys.h"

namespace cofferly {

// Locks or unlocks every file of options in turn with one key string. A file that fails is
// reported on standard error and the rest are still done (esFileFailure at the end); a stop ends
// the current file, whose output the job erases, and leaves the rest undone (esStopped).
TExitStatus RunFiles(const TOptions& options, const TKeyString& keyString);

} // namespace cofferly
