#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace cofferly::test {

// How the built cofferly-cli is started.
struct TChildSetup {
    std::vector<std::string> Args;
    // Text fed through a pipe that the child sees as descriptor LockStringFd.
    std::optional<std::string> LockStringInput{};
    int LockStringFd = 0;
    std::string WorkingDir = ".";
    // Entries added to (or replacing those of) the test's own environment.
    std::vector<std::string> Environment = {"LC_ALL=C.UTF-8"};
    // A terminal the child opens as its controlling terminal and standard input. Without one the
    // child runs in a session of its own with no terminal, so it can never wait for typing.
    std::string TerminalPath{};
    bool StderrToTerminal = false;
};

struct TCliResult {
    int ExitCode = -1; // -1 when the child was ended by a signal
    std::string Out;
    std::string Err;
};

// A running cofferly-cli. Killed and reaped on destruction if still running.
class TCliProcess {
public:
    explicit TCliProcess(const TChildSetup& setup);
    TCliProcess(const TCliProcess&) = delete;
    TCliProcess& operator=(const TCliProcess&) = delete;
    ~TCliProcess();

    pid_t Pid() const { return pid_; }
    // True while the child has not exited; does not reap it.
    bool Running() const;
    void Signal(int signal) const;
    // Collects standard output and error until the child ends. A child still running after a
    // generous deadline is killed and the test fails.
    TCliResult Wait();

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
};

TCliResult RunCli(const TChildSetup& setup);

// The usual scripted call: in folder, the lock string's line fed on standard input.
TChildSetup Scripted(const std::string& folder, const std::string& lockInput,
                     std::vector<std::string> args);

} // namespace cofferly::test
