#pragma once

#include "Options.h"

#include <string>
#include <vector>

namespace cofferly {

// What is to be done with one FILE, decided before anything starts.
struct TPlannedFile {
    // A path, or StdinName for standard input.
    std::string Input;
    TLockMode Mode = lmLock;
    // The output goes to standard output instead of a file.
    bool ToStdout = false;
    // Where the output file goes; empty for the job's usual name (beside the input).
    std::string OutputPath;
    // --unlock on a name without the bag extension, and no file to take the output but the
    // usual name: the FILE is refused when its turn comes, and the others are still done.
    bool NoBagName = false;
};

struct TPlan {
    std::vector<TPlannedFile> Files;
    // Some output goes to standard output, so it carries data and no result lines.
    bool StdoutCarriesData = false;
};

// Decides mode and output for every FILE. Throws EUsageError, before any file is touched, for
// standard input without --lock or --unlock, standard input named twice or also giving the lock
// string, data for standard output when that is a terminal, and an output that is also one of
// the FILEs or the output of another.
TPlan PlanFiles(const TOptions& options);

} // namespace cofferly
