#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/types.h>
#include <vector>

namespace cofferly::test {

// How the built cofferly-cli (or another program, such as a shell around it) is started.
struct TChildSetup {
    std::vector<std::string> Args;
    // Text fed through a pipe that the child sees as descriptor LockStringFd.
    std::optional<std::string> LockStringInput{};
    int LockStringFd = 0;
    // The test keeps that pipe open after the text, so that the child waits for more.
    bool KeepLockStringOpen = false;
    std::string WorkingDir = ".";
    // Entries added to (or replacing those of) the test's own environment.
    std::vector<std::string> Environment = {"LC_ALL=C.UTF-8"};
    // A terminal the child opens as its controlling terminal and standard input. Without one the
    // child runs in a session of its own with no terminal, so it can never wait for typing.
    std::string TerminalPath{};
    bool StderrToTerminal = false;
    bool StdoutToTerminal = false;
    // Bytes fed to the child's standard input through a pipe, in pieces of StdinPiece bytes.
    std::optional<std::string> StdinData{};
    std::size_t StdinPiece = 65536;
    // A file that standard input is read from, instead of a pipe or the terminal.
    std::string StdinPath{};
    // A file that standard output is written to (opened for writing), instead of a pipe.
    std::string StdoutPath{};
    // The program and its first arguments, run instead of cofferly-cli; Args follow them.
    std::vector<std::string> Command{};
    // RLIMIT_FSIZE and RLIMIT_DATA for the child.
    std::optional<rlim_t> FileSizeLimit{};
    std::optional<rlim_t> DataLimit{};
    // The child drops to this user and group before it starts the program.
    std::optional<uid_t> RunAsUser{};
};

struct TCliResult {
    int ExitCode = -1; // -1 when the child was ended by a signal
    int Signal = 0;    // the signal that ended the child, 0 when it exited
    std::string Out;
    std::string Err;
};

// A running child in a session (and process group) of its own. Killed and reaped on
// destruction if still running.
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
    // Waits, with a generous bound, until the child waits in poll (as /proc shows it); false
    // when that does not come or cannot be seen.
    bool WaitUntilPolling() const;
    // The same for any kernel function whose name holds one of places, such as the open of a FIFO
    // ("wait_for_partner").
    bool WaitUntilWaitingIn(std::initializer_list<std::string_view> places) const;
    // Sends signal to the child's whole process group, as a terminal does for Ctrl-C.
    void SignalGroup(int signal) const;
    // Reads standard error until needle shows up; false when the child closes it first or a
    // generous bound passes. What was read is kept for Wait.
    bool WaitForErr(const std::string& needle);
    // Collects standard output and error until the child ends, feeding its standard input. A
    // child still running after a generous deadline is killed and the test fails.
    TCliResult Wait();

private:
    void Feed();

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    int inFd_ = -1;
    int lockFd_ = -1;
    std::string stdinData_;
    std::size_t stdinDone_ = 0;
    std::size_t stdinPiece_ = 0;
    std::string err_;
};

TCliResult RunCli(const TChildSetup& setup);

// The usual scripted call: in folder, the lock string's line fed on standard input.
TChildSetup Scripted(const std::string& folder, const std::string& lockInput,
                     std::vector<std::string> args);

// The path of the built cofferly-cli.
std::string CliPath();

// The words that start the built cofferly-cli, or a copy of it at program. In a cross build the
// emulator that runs the tests comes first, since the system cannot start the program itself.
std::vector<std::string> CliCommand(const std::string& program = CliPath());

// True in a cross build, where cofferly-cli (like the tests) runs under an emulator.
bool CliIsEmulated();

// A shell running script, in which "$@" stands for the words that start cofferly-cli.
std::vector<std::string> ShellAroundCli(const std::string& shell, const std::string& script);

} // namespace cofferly::test
