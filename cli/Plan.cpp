#include "Plan.h"

#include "Console.h"
#include "Messages.h"
#include "QuotedName.h"
#include "UsageError.h"
#include "engine/Naming.h"
#include "engine/PathFacts.h"
#include "engine/PathNames.h"

#include <algorithm>
#include <cerrno>
#include <cwctype>
#include <filesystem>
#include <optional>
#include <utility>

namespace cofferly {
namespace {

namespace fs = std::filesystem;

std::string OutputPathFor(const TOptions& options, const std::string& file, TLockMode mode) {
    const std::string usual = OutputPathFor(file, mode);
    if (options.OutputDir.empty() || usual.empty())
        return usual;
    return JoinPath(options.OutputDir, NameIn(usual));
}

// Why file cannot be read as a FILE, as gzip tells it; empty when it can be tried.
std::string InputRefusal(const std::string& file) {
    try {
        if (LookAtPath(file).Directory)
            return QuotedName(file) + " is a directory -- ignored";
    } catch (const EInOutError& error) {
        return FailureText(error, file);
    }
    return {};
}

// Why the output cannot be made; empty when it can.
std::string OutputRefusal(const TOptions& options, const TPlannedFile& planned) {
    // Unlocking gives the name without the bag extension; a name without one has no output name.
    if (planned.Mode == lmUnlock && DecideMode(planned.Input) != lmUnlock)
        return QuotedName(planned.Input) + ": does not end in .CFY, so it has no unlocked name; "
                                           "not unlocked (use --stdout)";
    if (!options.Force && SomethingAt(planned.OutputPath))
        return FailureText(EInOutError(ioOutputExists, planned.OutputPath, EEXIST), planned.Input);
    return {};
}

// A bag to try: the checks choose its kind by the name unlocking would give it, or by its own
// name when it has no bag extension.
TPlannedFile PlanTrial(const std::string& file) {
    if (file == StdinName)
        throw EUsageError("--test tries bag files; standard input cannot be tried");
    TPlannedFile planned;
    planned.Input = file;
    planned.Mode = lmUnlock;
    planned.Trial = true;
    planned.Refusal = InputRefusal(file);
    planned.OutputPath = DecideMode(file) == lmUnlock ? OutputPathFor(file, lmUnlock) : file;
    return planned;
}

// Why the standard streams cannot carry planned's data; empty when they can. What stands in for
// one that was closed at start would give an empty input, or take the output and lose it.
std::string StreamRefusal(const TPlannedFile& planned, const TClosedAtStart& closed) {
    if (planned.Input == StdinName && closed.Holds(0))
        return ClosedStreamText(StdinText);
    if (planned.ToStdout && closed.Holds(1))
        return ClosedStreamText(StdoutText);
    return {};
}

TPlannedFile PlanFile(const TOptions& options, const std::string& file,
                      const TClosedAtStart& closed) {
    if (options.Test)
        return PlanTrial(file);
    TPlannedFile planned;
    planned.Input = file;
    if (file == StdinName) {
        if (!options.Mode)
            throw EUsageError("standard input has no name to tell lock from unlock; "
                              "give --lock or --unlock");
        planned.Mode = *options.Mode;
        planned.ToStdout = true;
        planned.Refusal = StreamRefusal(planned, closed);
        return planned;
    }
    planned.Mode = options.Mode.value_or(DecideMode(file));
    planned.ToStdout = options.ToStdout;
    planned.Refusal = InputRefusal(file);
    if (planned.ToStdout && planned.Refusal.empty())
        planned.Refusal = StreamRefusal(planned, closed);
    if (planned.ToStdout || !planned.Refusal.empty())
        return planned;
    planned.OutputPath = OutputPathFor(options, file, planned.Mode);
    planned.Refusal = OutputRefusal(options, planned);
    if (!planned.Refusal.empty())
        planned.OutputPath.clear();
    return planned;
}

// The path made absolute and tidied. Windows paths are UTF-8 here and UTF-16 to the library, and
// their letters' case does not tell files apart.
std::string NormalPath(const std::string& path) {
    std::error_code error;
#ifdef _WIN32
    const auto utf8 = reinterpret_cast<const char8_t*>(path.c_str());
    const fs::path normal = fs::absolute(fs::path(utf8), error).lexically_normal();
    std::wstring wide = normal.wstring();
    std::transform(wide.begin(), wide.end(), wide.begin(),
                   [](wchar_t c) { return std::towlower(c); });
    return fs::path(wide).string();
#else
    return fs::absolute(path, error).lexically_normal().string();
#endif
}

// What tells two names of one file apart from names of two files: the path made absolute and
// tidied, and, where the file exists, its device and inode (a link or another folder).
struct TFileKey {
    std::string Normal;
    std::optional<std::pair<std::uint64_t, std::uint64_t>> Inode;

    explicit TFileKey(const std::string& path) {
        std::error_code error;
        Normal = NormalPath(path);
        try {
            const TFileIdentity identity = LookAtPath(path).Identity;
            Inode = std::pair(identity.Device, identity.Inode);
        } catch (const EInOutError&) {
        }
    }

    bool SameFileAs(const TFileKey& other) const {
        return Normal == other.Normal || (Inode && Inode == other.Inode);
    }
};

// An output that is another FILE of the run would be read after it was replaced, or replaced
// after it was read; two FILEs with one output would leave only one of them. Each name is looked
// up once, however many FILEs there are.
void CheckOutputsApart(const std::vector<TPlannedFile>& files) {
    std::vector<std::optional<TFileKey>> inputs;
    std::vector<std::optional<TFileKey>> outputs;
    for (const auto& file : files) {
        inputs.push_back(file.Input == StdinName ? std::nullopt
                                                 : std::optional<TFileKey>(file.Input));
        outputs.push_back(file.OutputPath.empty() ? std::nullopt
                                                  : std::optional<TFileKey>(file.OutputPath));
    }
    for (std::size_t p = 0; p < files.size(); ++p) {
        if (!outputs[p])
            continue;
        for (std::size_t o = 0; o < files.size(); ++o) {
            if (o == p)
                continue;
            if (inputs[o] && outputs[p]->SameFileAs(*inputs[o]))
                throw EUsageError(QuotedName(files[o].Input) + " is also the output of " +
                                  QuotedName(files[p].Input) +
                                  "; nothing done (name only one of the two)");
            if (o > p && outputs[o] && outputs[p]->SameFileAs(*outputs[o]))
                throw EUsageError(QuotedName(files[p].Input) + " and " +
                                  QuotedName(files[o].Input) + " have the same output " +
                                  QuotedName(files[p].OutputPath) + "; nothing done");
        }
    }
}

void CheckStdin(const TOptions& options) {
    const auto readers = std::count(options.Files.begin(), options.Files.end(), StdinName);
    if (readers > 1)
        throw EUsageError("standard input ('-') can be read only once");
    if (readers == 1 && options.LockStringFd == 0)
        throw EUsageError("the lock string and the data cannot both come from standard input; "
                          "give the lock string on another descriptor");
}

} // namespace

bool TPlan::AnyToDo() const {
    return std::any_of(Files.begin(), Files.end(),
                       [](const TPlannedFile& f) { return f.Refusal.empty(); });
}

bool TPlan::AnyToLock() const {
    return std::any_of(Files.begin(), Files.end(),
                       [](const TPlannedFile& f) { return f.Refusal.empty() && f.Mode == lmLock; });
}

TPlan PlanFiles(const TOptions& options, const TClosedAtStart& closed) {
    CheckStdin(options);
    TPlan plan;
    for (const auto& file : options.Files)
        plan.Files.push_back(PlanFile(options, file, closed));
    plan.StdoutCarriesData = std::any_of(plan.Files.begin(), plan.Files.end(),
                                         [](const TPlannedFile& f) { return f.ToStdout; });
    // Bag bytes are no use on a screen, and the end of unlocked data spells out the lock string.
    if (plan.StdoutCarriesData && IsTerminal(1))
        throw EUsageError("standard output is a terminal; locked or unlocked data is not written "
                          "there (redirect it to a file or a pipe)");
    if (!options.Test)
        CheckOutputsApart(plan.Files);
    return plan;
}

} // namespace cofferly
