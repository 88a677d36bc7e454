#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cofferly {

// What the command line asks for. There is deliberately no option that carries the lock string
// itself: arguments show in process lists and shell histories.
struct TOptions {
    std::vector<std::string> Files;
    std::optional<int> LockStringFd;
    bool Quiet = false;
    bool Help = false;
    bool Version = false;
};

// Throws EUsageError for an unknown option, a missing or bad descriptor number, no FILE, or a
// FILE name too short to lock or unlock.
TOptions ParseOptions(int argc, const char* const* argv);

} // namespace cofferly
