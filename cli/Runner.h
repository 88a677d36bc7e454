#pragma once

#include "ExitStatus.h"
#include "Options.h"
#include "Plan.h"
#include "engine/Keys.h"

namespace cofferly {

// Locks or unlocks every planned FILE in turn with one key string, or tries each bag (--test). A
// FILE that fails is reported on standard error and the rest are still done (esFileFailure at
// the end); a bag tried of a kind the checks do not read gives esNotJudged, unless one failed. A
// stop signal ends the FILE at work, whose output is thrown away, reports it, and throws
// EStopped.
TExitStatus RunFiles(const TOptions& options, const TPlan& plan, const TKeyString& keyString);

} // namespace cofferly
