#pragma once

namespace cofferly {

enum class TLockMode { lmLock, lmUnlock };
using enum TLockMode;

// Owned by whoever runs the job (the main window, the command line), because it sets them before
// a job exists, changes them while the job runs (Stop) and reads them after it has gone.
// Running means "no job has finished yet", not "a job is under way now".
struct TJobFlags {
    bool Running = true;
    bool Halted = false;
    TLockMode Mode = lmLock;
};

} // namespace cofferly
