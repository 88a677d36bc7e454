/*
 * Turns the argument list into a TOptions and refuses what does not fit together. ParseOptions
 * lets getopt_long walk the arguments and sets one field per option; conflicts that depend on
 * several fields wait for CheckCombination, after the loop, so the order of options does not
 * matter to them. Each refusal leaves as an EUsageError, with getopt's own messages switched off.
 */
#include "Options.h"

#include "QuotedName.h"
#include "UsageError.h"
#include "engine/InOutError.h"
#include "engine/PathFacts.h"

#include <charconv>
#include <getopt.h>
#include <string_view>

namespace cofferly {
namespace {

// Options without a short letter. The values start at 256, above every character code, so that
// none can be taken for a letter in the switch.
enum : int {
    opLockStringFd = 256,
    opProgress,
    opNoProgress,
    opNoZipCheck,
    opNoCheck,
    opWholeBlocks,
    opVerifyZip,
    opVerify,
};

// The leading colon makes getopt_long return ':' for a missing value instead of '?', which is how
// the two errors are told apart. The colon after o says that it takes a value.
constexpr const char* ShortOptions = ":cdefhlo:qtvV";

const option LongOptions[] = {
    {"stdout", no_argument, nullptr, 'c'},
    {"unlock", no_argument, nullptr, 'd'},
    {"lock", no_argument, nullptr, 'e'},
    {"force", no_argument, nullptr, 'f'},
    {"help", no_argument, nullptr, 'h'},
    {"output-dir", required_argument, nullptr, 'o'},
    {"quiet", no_argument, nullptr, 'q'},
    {"test", no_argument, nullptr, 't'},
    {"verbose", no_argument, nullptr, 'v'},
    {"version", no_argument, nullptr, 'V'},
    {"lock-string-fd", required_argument, nullptr, opLockStringFd},
    {"progress", no_argument, nullptr, opProgress},
    {"no-progress", no_argument, nullptr, opNoProgress},
    {"no-zip-check", no_argument, nullptr, opNoZipCheck},
    {"no-check", no_argument, nullptr, opNoCheck},
    {"whole-blocks", no_argument, nullptr, opWholeBlocks},
    {"verify-zip", no_argument, nullptr, opVerifyZip},
    {"verify", no_argument, nullptr, opVerify},
    {nullptr, 0, nullptr, 0},
};

// The whole text must be a number: "3x" stops before its end and is refused, and "-1" parses but
// fails the test for a negative.
int ParseFd(std::string_view text) {
    int fd = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    // The value is not repeated: it may be a lock string typed in the wrong place.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || fd < 0)
        throw EUsageError("--lock-string-fd needs a descriptor number (0 or more)");
    return fd;
}

// The long option as written, without what follows an '=': only that may be shown.
std::string WrittenName(const char* arg) {
    const std::string_view text = arg;
    return std::string(text.substr(0, text.find('=')));
}

// Tells an abbreviation that fits several options from an unknown name. "--ver" begins verbose,
// version, verify-zip and verify, so it is ambiguous; "--verify" also begins verify-zip, but is a
// full name and returns false. The caller must pass a name that starts with "--", since two
// characters are cut off.
bool IsAmbiguous(const std::string& written) {
    const std::string_view name = std::string_view(written).substr(2);
    int matches = 0;
    for (const option* o = LongOptions; o->name != nullptr; ++o) {
        if (std::string_view(o->name) == name)
            return false;
        if (std::string_view(o->name).starts_with(name))
            ++matches;
    }
    return matches > 1;
}

[[noreturn]] void ThrowUnknown(int shortOption, const char* arg) {
    // getopt_long leaves optopt at 0 for a long name it does not know or finds ambiguous; for an
    // unknown short option it holds the letter.
    if (shortOption != 0)
        throw EUsageError(std::string("invalid option -- '") + static_cast<char>(shortOption) +
                          "'");
    const std::string written = WrittenName(arg);
    if (IsAmbiguous(written))
        throw EUsageError("option '" + written + "' is ambiguous");
    throw EUsageError("unrecognized option '" + written + "'");
}

[[noreturn]] void ThrowMissingValue(int shortOption, const char* arg) {
    // Here optopt is set for long options too, so the argument's own "--" tells the two forms
    // apart.
    if (!std::string_view(arg).starts_with("--"))
        throw EUsageError(std::string("option requires an argument -- '") +
                          static_cast<char>(shortOption) + "'");
    throw EUsageError("option '" + WrittenName(arg) + "' requires an argument");
}

void SetMode(TOptions& options, TLockMode mode) {
    // Repeating the same mode is accepted; only the opposite one is refused.
    if (options.Mode && *options.Mode != mode)
        throw EUsageError("--lock and --unlock exclude each other");
    options.Mode = mode;
}

void CheckOutputDir(const std::string& dir) {
    bool folder = false;
    try {
        // A path that cannot be looked at leaves folder false and gets the same message as one
        // that is not a folder.
        folder = LookAtPath(dir).Directory;
    } catch (const EInOutError&) {
    }
    if (!folder)
        throw EUsageError(QuotedName(dir) + ": no such folder (for --output-dir)");
}

// A trial writes nothing and unlocks only, with every check on.
void CheckTest(const TOptions& options) {
    // The first conflict in this order is the one named. A Mode that was not given compares
    // unequal to lmLock, so --test alone passes.
    const char* other = options.ToStdout             ? "--stdout"
                        : !options.OutputDir.empty() ? "--output-dir"
                        : options.Mode == lmLock     ? "--lock"
                        : options.Check == cuKeep    ? "--no-check"
                        : options.Check == cuNone    ? "--whole-blocks"
                        : !options.ZipCheck          ? "--no-zip-check"
                                                     : nullptr;
    if (other != nullptr)
        throw EUsageError(std::string("--test and ") + other + " exclude each other");
}

void CheckCombination(const TOptions& options) {
    if (options.Files.empty())
        throw EUsageError("no FILE given");
    // Verifying needs the checks it deepens. --no-check does not clash with it, because cuKeep
    // still runs the check.
    if ((options.VerifyZip || options.Verify) && (!options.ZipCheck || options.Check == cuNone))
        throw EUsageError(std::string(options.Verify ? "--verify" : "--verify-zip") + " and " +
                          (options.Check == cuNone ? "--whole-blocks" : "--no-zip-check") +
                          " exclude each other");
    // Comes before the folder is looked up, so --test with --output-dir is reported as a conflict
    // even when the folder does not exist.
    if (options.Test)
        CheckTest(options);
    if (!options.OutputDir.empty()) {
        if (options.ToStdout)
            throw EUsageError("--output-dir and --stdout exclude each other");
        CheckOutputDir(options.OutputDir);
    }
}

} // namespace

TOptions ParseOptions(int argc, char** argv) {
    TOptions options;
    opterr = 0;
    optind = 0; // also resets getopt's state
    for (;;) {
        const int c = ::getopt_long(argc, argv, ShortOptions, LongOptions, nullptr);
        if (c == -1)
            break;
        switch (c) {
        case 'c':
            options.ToStdout = true;
            break;
        case 'd':
            SetMode(options, lmUnlock);
            break;
        case 'e':
            SetMode(options, lmLock);
            break;
        case 'f':
            options.Force = true;
            break;
        case 'h':
            options.Help = true;
            break;
        case 'o':
            // The last folder given wins, and an empty one counts as none given.
            options.OutputDir = optarg;
            break;
        case 'q':
            options.Quiet = true;
            break;
        case 't':
            options.Test = true;
            break;
        case 'v':
            options.Verbose = true;
            break;
        case 'V':
            options.Version = true;
            break;
        case opLockStringFd:
            options.LockStringFd = ParseFd(optarg);
            break;
        case opProgress:
            options.Progress = true;
            break;
        case opNoProgress:
            options.Progress = false;
            break;
        case opNoZipCheck:
            options.ZipCheck = false;
            break;
        case opNoCheck:
            // Keeps --whole-blocks the winner in either order: cuNone, once set, is not weakened
            // to cuKeep.
            if (options.Check != cuNone)
                options.Check = cuKeep;
            break;
        case opWholeBlocks:
            options.Check = cuNone;
            break;
        case opVerifyZip:
            options.VerifyZip = true;
            break;
        case opVerify:
            options.Verify = true;
            break;
        case ':':
            // Does not return, so control cannot fall into the default case, which takes the '?'
            // of an unknown option.
            ThrowMissingValue(optopt, argv[optind - 1]);
        default:
            ThrowUnknown(optopt, argv[optind - 1]);
        }
    }
    // getopt_long moves the FILEs it passes behind the options, so they start at optind when the
    // loop ends.
    for (int i = optind; i < argc; ++i)
        options.Files.emplace_back(argv[i]);
    // Help and version work without a FILE and skip the combination checks, but errors thrown
    // inside the loop, such as --lock with --unlock, still come first.
    if (!options.Help && !options.Version)
        CheckCombination(options);
    return options;
}

} // namespace cofferly
