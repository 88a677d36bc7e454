#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cofferly::test {

// Exit code of a test program that cannot run here; ctest counts it as skipped.
constexpr int SkipExitCode = 77;

// A server that a test program starts for itself (a display server, a window manager): a child
// process that is stopped when the object goes, and at once if the test program dies.
class TServerProcess {
public:
    TServerProcess() = default;
    TServerProcess(const TServerProcess&) = delete;
    TServerProcess& operator=(const TServerProcess&) = delete;
    ~TServerProcess();

    // Runs command (looked up in PATH) with environment added to the test's own, its output going
    // to logPath; keepOpenFd stays open in the child. False with the reason when it cannot start.
    bool Start(const std::vector<std::string>& command, const std::vector<std::string>& environment,
               const std::string& logPath, std::string& reason, int keepOpenFd = -1);
    // Whether it still runs; once it has ended, its exit is described in reason.
    bool Running(std::string& reason);

private:
    pid_t pid_ = -1;
};

// Asks condition until it holds or bound has passed, a few milliseconds apart.
bool PollUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds bound = std::chrono::seconds(10));

// The last lines of a log file, to show why a server did not come up.
std::string TailOf(const std::string& path);

} // namespace cofferly::test
