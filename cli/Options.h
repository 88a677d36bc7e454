#pragma once

#include "engine/JobFlags.h"

#include <optional>
#include <string>
#include <vector>

namespace cofferly {

// The FILE name that stands for standard input.
inline constexpr const char* StdinName = "-";

// What the format check does with an unlocked file.
enum TCheckUse {
    // Refuses a file whose structure shows a wrong lock string, and cuts the fill off the others.
    cuRefuse,
    // --no-check: keeps a file it would refuse, with a warning, cut where the fill starts.
    cuKeep,
    // --whole-blocks: reads no kind and cuts nothing: every block comes out as it was locked.
    cuNone,
};

// What the command line asks for. There is deliberately no option that carries the lock string
// itself: arguments show in process lists and shell histories.
struct TOptions {
    std::vector<std::string> Files;
    std::optional<int> LockStringFd;
    // --lock or --unlock; otherwise each FILE's name decides.
    std::optional<TLockMode> Mode;
    // Outputs go into this folder instead of beside their FILE; empty for beside.
    std::string OutputDir;
    bool ToStdout = false;
    bool Force = false;
    // --no-zip-check clears it: a file unlocked as a ZIP archive is then not checked.
    bool ZipCheck = true;
    // --no-check and --whole-blocks (which wins over --no-check).
    TCheckUse Check = cuRefuse;
    // --verify-zip: the check also reads every entry and compares it with its CRC.
    bool VerifyZip = false;
    // --verify: VerifyZip, and the format check decodes all compressed contents.
    bool Verify = false;
    // -t/--test: each FILE is a bag tried with the lock string, and nothing is written.
    bool Test = false;
    bool Quiet = false;
    bool Verbose = false;
    // --progress or --no-progress; otherwise shown when standard error is a terminal.
    std::optional<bool> Progress;
    bool Help = false;
    bool Version = false;
};

// Parses the arguments the way GNU tools do (getopt_long: bundled short options, --opt=value,
// unique abbreviations, options after FILEs, "--"). Throws EUsageError for an unknown option, a
// missing or bad value, options that contradict each other, or no FILE. A message never shows what
// follows an '=', nor a descriptor value.
TOptions ParseOptions(int argc, char** argv);

} // namespace cofferly
