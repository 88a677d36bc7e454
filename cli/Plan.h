#pragma once

#include "Options.h"
#include "engine/StandardDescriptors.h"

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
    // Where the output file goes; empty when it goes to standard output or nowhere. For a trial,
    // the name the checks judge the unlocked content under, where nothing is written.
    std::string OutputPath;
    // Tried with the lock string (--test): unlocked and checked, and nothing written.
    bool Trial = false;
    // Why the FILE is not done, as the line that reports it; empty for a FILE to do. A refused
    // FILE is reported when its turn comes, and the others are still done.
    std::string Refusal;
};

struct TPlan {
    std::vector<TPlannedFile> Files;
    // Some output goes to standard output, so it carries data and no result lines.
    bool StdoutCarriesData = false;

    // Whether any FILE is left to do, and whether one of those is to be locked.
    bool AnyToDo() const;
    bool AnyToLock() const;
};

// Decides mode and output for every FILE (with --test, a trial of each, which refuses only a
// missing FILE or a folder), and refuses before anything starts (and before the
// lock string is asked for) the FILEs that cannot be done: a missing FILE, a folder, a name that
// leaves no name to unlock into, an output that exists and is to be kept, and standard input or
// output as data when the program was started with it closed. Throws EUsageError,
// before any file is touched, for
// standard input without --lock or --unlock, standard input named twice or also giving the lock
// string, data for standard output when that is a terminal, and an output that is also one of
// the FILEs or the output of another.
TPlan PlanFiles(const TOptions& options, const TClosedAtStart& closed);

} // namespace cofferly
