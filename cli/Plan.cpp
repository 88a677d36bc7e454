#include "Plan.h"

#include "QuotedName.h"
#include "UsageError.h"
#include "engine/Naming.h"
#include "engine/PosixErrors.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly {
namespace {

namespace fs = std::filesystem;

std::string OutputPathFor(const TOptions& options, const std::string& file, TLockMode mode) {
    const std::string usual = OutputPathFor(file, mode);
    if (options.OutputDir.empty() || usual.empty())
        return usual;
    const std::string& dir = options.OutputDir;
    return dir + (dir.ends_with('/') ? "" : "/") + NameIn(usual);
}

TPlannedFile PlanFile(const TOptions& options, const std::string& file) {
    TPlannedFile planned;
    planned.Input = file;
    if (file == StdinName) {
        if (!options.Mode)
            throw EUsageError("standard input has no name to tell lock from unlock; "
                              "give --lock or --unlock");
        planned.Mode = *options.Mode;
        planned.ToStdout = true;
        return planned;
    }
    planned.Mode = options.Mode.value_or(DecideMode(file));
    planned.ToStdout = options.ToStdout;
    if (planned.ToStdout)
        return planned;
    // Unlocking gives the name without the bag extension; a name without one has no output name.
    planned.NoBagName = planned.Mode == lmUnlock && DecideMode(file) != lmUnlock;
    if (!planned.NoBagName)
        planned.OutputPath = OutputPathFor(options, file, planned.Mode);
    return planned;
}

// Two names of one file: the same path once made absolute and tidied, or, where both exist, the
// same file reached through a link or another folder.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    const fs::path normalA = fs::absolute(a, error).lexically_normal();
    const fs::path normalB = fs::absolute(b, error).lexically_normal();
    if (normalA == normalB)
        return true;
    struct stat stA {};
    struct stat stB {};
    return ::stat(a.c_str(), &stA) == 0 && ::stat(b.c_str(), &stB) == 0 &&
           stA.st_dev == stB.st_dev && stA.st_ino == stB.st_ino;
}

// An output that is another FILE of the run would be read after it was replaced, or replaced
// after it was read; two FILEs with one output would leave only one of them.
void CheckOutputsApart(const std::vector<TPlannedFile>& files) {
    for (const auto& producer : files) {
        if (producer.OutputPath.empty())
            continue;
        for (const auto& other : files) {
            if (&other == &producer)
                continue;
            if (other.Input != StdinName && SameFile(producer.OutputPath, other.Input))
                throw EUsageError(QuotedName(other.Input) + " is also the output of " +
                                  QuotedName(producer.Input) +
                                  "; nothing done (name only one of the two)");
            if (&other > &producer && !other.OutputPath.empty() &&
                SameFile(producer.OutputPath, other.OutputPath))
                throw EUsageError(QuotedName(producer.Input) + " and " + QuotedName(other.Input) +
                                  " have the same output " + QuotedName(producer.OutputPath) +
                                  "; nothing done");
        }
    }
}

void CheckStdin(const TOptions& options) {
    const auto readers = std::count(options.Files.begin(), options.Files.end(), StdinName);
    if (readers > 1)
        throw EUsageError("standard input ('-') can be read only once");
    if (readers == 1 && options.LockStringFd == STDIN_FILENO)
        throw EUsageError("the lock string and the data cannot both come from standard input; "
                          "give the lock string on another descriptor");
}

} // namespace

TPlan PlanFiles(const TOptions& options) {
    CheckStdin(options);
    TPlan plan;
    for (const auto& file : options.Files)
        plan.Files.push_back(PlanFile(options, file));
    plan.StdoutCarriesData = std::any_of(plan.Files.begin(), plan.Files.end(),
                                         [](const TPlannedFile& f) { return f.ToStdout; });
    // Bag bytes are no use on a screen, and the end of unlocked data spells out the lock string.
    if (plan.StdoutCarriesData && ::isatty(STDOUT_FILENO) == 1)
        throw EUsageError("standard output is a terminal; locked or unlocked data is not written "
                          "there (redirect it to a file or a pipe)");
    CheckOutputsApart(plan.Files);
    return plan;
}

} // namespace cofferly
