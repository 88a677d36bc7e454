/*
 * Starts a child program with pipes, a terminal or files as its standard streams, and collects
 * what it writes and how it ended. The constructor prepares everything that allocates memory,
 * forks, and leaves StartChild to arrange descriptors, limits and signals before execve. The test
 * may then signal the child or wait for a state or a message, and Wait finally runs one poll loop
 * over the streams and reaps the child. A descriptor member of -1 means closed or not used, and
 * pid_ is -1 once the child is reaped.
 */
#include "CliProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cofferly::test {
namespace {

// Bounds Wait alone; WaitForErr and WaitUntilWaitingIn have shorter bounds of their own.
constexpr auto Deadline = std::chrono::seconds(120);

// The key keeps its '=', so an override LC_ALL=C replaces LC_ALL=x but leaves a variable whose
// name merely starts with LC_ALL.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string current = *entry;
        const std::string key = current.substr(0, current.find('=') + 1);
        bool replaced = false;
        for (const auto& o : overrides)
            replaced = replaced || o.starts_with(key);
        if (!replaced)
            env.push_back(current);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

// The pointers lead into strings, which must outlive them unchanged. The closing null is how
// execve finds the end of the list.
std::vector<char*> CStrings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The descriptors the child is given, before it moves them into place.
struct TChildEnds {
    int LockRead = -1;
    int InRead = -1;
    int OutWrite = -1;
    int ErrWrite = -1;
};

// The order matters: once setuid has given up root, the process may no longer change its groups.
// The group gets the same number as the user.
bool DropPrivileges(uid_t user) {
    const auto group = static_cast<gid_t>(user);
    return ::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0;
}

// Runs in the forked child: only async-signal-safe calls from here to execve.
[[noreturn]] void StartChild(const TChildSetup& setup, const TChildEnds& ends, char** argv,
                             char** envp) {
    // Every source descriptor is moved above the targets first, so no dup2 overwrites a source.
    const auto lift = [](int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 100); };
    const int out = lift(ends.OutWrite);
    const int err = lift(ends.ErrWrite);
    const int lock = lift(ends.LockRead);
    const int inPipe = lift(ends.InRead);
    ::setsid();
    // The first terminal a session leader opens becomes its controlling terminal.
    const int terminal =
        setup.TerminalPath.empty() ? -1 : lift(::open(setup.TerminalPath.c_str(), O_RDWR));
    const char* inPath = setup.StdinPath.empty() ? "/dev/null" : setup.StdinPath.c_str();
    // A pipe wins, then the terminal unless StdinPath is set, then that file or /dev/null. These
    // paths are opened before chdir, so relative ones start from the test's own folder.
    const int in = inPipe >= 0                                ? inPipe
                   : terminal >= 0 && setup.StdinPath.empty() ? terminal
                                                              : lift(::open(inPath, O_RDONLY));
    if (out < 0 || err < 0 || in < 0 || (setup.LockStringInput && lock < 0))
        ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(setup.StdoutToTerminal ? terminal : out, STDOUT_FILENO);
    ::dup2(setup.StderrToTerminal ? terminal : err, STDERR_FILENO);
    // With the default LockStringFd of 0, this replaces the standard input set just above, so it
    // has to come after it.
    const int keep = setup.LockStringInput ? setup.LockStringFd : -1;
    if (keep >= 0)
        ::dup2(lock, keep);
    // Nothing else of the test process reaches the child, so a descriptor number the test
    // names as not open really is not.
    for (int fd = 3; fd < 200; ++fd) {
        if (fd != keep)
            ::close(fd);
    }
    if (::chdir(setup.WorkingDir.c_str()) != 0)
        ::_exit(127);
    // The soft and hard limits are equal, so a child without privileges cannot raise them again.
    // They are set before the user changes.
    if (setup.FileSizeLimit) {
        const rlimit limit{*setup.FileSizeLimit, *setup.FileSizeLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (setup.DataLimit) {
        const rlimit limit{*setup.DataLimit, *setup.DataLimit};
        ::setrlimit(RLIMIT_DATA, &limit);
    }
    if (setup.RunAsUser && !DropPrivileges(*setup.RunAsUser))
        ::_exit(127);
    // As a terminal's foreground job has them: every signal at its default action.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ})
        ::signal(signal, SIG_DFL);
    // An ignored signal and a blocked mask both survive execve, and the constructor has SIGPIPE
    // ignored in the parent, so both are reset here.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

// The call must be made in the argument itself, so that errno is still its own when the message is
// built.
void Check(bool ok, const char* call) {
    if (!ok)
        throw std::runtime_error(std::string(call) + " failed: " + std::strerror(errno));
}

// Does one read. End of file or an error closes fd and sets it to -1, which ends the caller's
// interest in it; an interrupted read leaves it open for another try.
void Drain(int& fd, std::string& into) {
    char buffer[65536];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
        ::close(fd);
        fd = -1;
    }
}

// Never below 0, because poll takes a negative timeout as waiting without end.
int MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<long>(left.count(), 0));
}

} // namespace

TCliProcess::TCliProcess(const TChildSetup& setup) {
    // A child that stops reading its input must fail a write here, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    // The argument and environment lists are complete before fork, since allocating memory in the
    // child would not be async-signal-safe.
    std::vector<std::string> args = setup.Command.empty() ? CliCommand() : setup.Command;
    args.insert(args.end(), setup.Args.begin(), setup.Args.end());
    std::vector<std::string> env = ChildEnvironment(setup.Environment);
    std::vector<char*> argv = CStrings(args);
    std::vector<char*> envp = CStrings(env);

    int lockPipe[2] = {-1, -1};
    int inPipe[2] = {-1, -1};
    int outPipe[2] = {-1, -1};
    int errPipe[2];
    if (setup.LockStringInput) {
        Check(::pipe2(lockPipe, O_CLOEXEC) == 0, "pipe");
        // Small enough to fit in the pipe, so it can all be written before the child starts.
        const std::string& text = *setup.LockStringInput;
        Check(::write(lockPipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()),
              "write");
        // Closing the write end gives the child an end of file after the text; keeping it in
        // lockFd_ makes a further read wait.
        if (setup.KeepLockStringOpen)
            lockFd_ = lockPipe[1];
        else
            ::close(lockPipe[1]);
    }
    // The write end does not block: a test stuck in write could not read the output that the child
    // may itself be stuck writing.
    if (setup.StdinData) {
        Check(::pipe2(inPipe, O_CLOEXEC) == 0, "pipe");
        stdinData_ = *setup.StdinData;
        stdinPiece_ = setup.StdinPiece;
        ::fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
    }
    if (setup.StdoutPath.empty()) {
        Check(::pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
    } else {
        // Opened here, before the fork. outPipe[0] stays -1, so Wait has no output to read and Out
        // is empty.
        outPipe[1] =
            ::open(setup.StdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        Check(outPipe[1] >= 0, "open");
    }
    Check(::pipe2(errPipe, O_CLOEXEC) == 0, "pipe");

    pid_ = ::fork();
    Check(pid_ >= 0, "fork");
    if (pid_ == 0)
        StartChild(setup, {lockPipe[0], inPipe[0], outPipe[1], errPipe[1]}, argv.data(),
                   envp.data());

    // The parent must drop its copies: an open write end here would keep end of file from ever
    // reaching Drain.
    for (const int fd : {lockPipe[0], inPipe[0], outPipe[1], errPipe[1]}) {
        if (fd >= 0)
            ::close(fd);
    }
    inFd_ = inPipe[1];
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
}

TCliProcess::~TCliProcess() {
    // After Wait, pid_ is -1 and there is nothing left to kill or reap.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {inFd_, outFd_, errFd_, lockFd_}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool TCliProcess::Running() const {
    // Zeroed first, because with WNOHANG a si_pid of 0 is the sign that the child has not exited.
    // WNOWAIT leaves the exit status for Wait to collect.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

void TCliProcess::Signal(int signal) const {
    ::kill(pid_, signal);
}

bool TCliProcess::WaitUntilPolling() const {
    return WaitUntilWaitingIn({"poll"});
}

bool TCliProcess::WaitUntilWaitingIn(std::initializer_list<std::string_view> places) const {
    const std::string wchan = "/proc/" + std::to_string(pid_) + "/wchan";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Looks again about every 5 ms for up to 30 seconds, and gives up early once the child has
    // exited.
    while (std::chrono::steady_clock::now() < deadline && Running()) {
        std::ifstream file(wchan);
        std::string where;
        std::getline(file, where);
        for (const std::string_view place : places) {
            if (where.find(place) != std::string::npos)
                return true;
        }
        ::poll(nullptr, 0, 5);
    }
    return false;
}

// The negative number addresses a process group; it equals the child's pid because StartChild
// calls setsid.
void TCliProcess::SignalGroup(int signal) const {
    ::kill(-pid_, signal);
}

bool TCliProcess::WaitForErr(const std::string& needle) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Text read by an earlier call counts too, so the needle may be found without reading.
    // Standard input is not fed meanwhile, nor standard output read.
    while (err_.find(needle) == std::string::npos) {
        if (errFd_ < 0)
            return false;
        pollfd entry{errFd_, POLLIN, 0};
        if (::poll(&entry, 1, MillisecondsUntil(deadline)) == 0)
            return false;
        Drain(errFd_, err_);
    }
    return true;
}

void TCliProcess::Feed() {
    // With 100000 bytes and pieces of 65536, the second piece is 34464 if the first was taken
    // whole. A partial write just moves stdinDone_ less far.
    const std::size_t piece = std::min(stdinPiece_, stdinData_.size() - stdinDone_);
    const ssize_t n = ::write(inFd_, stdinData_.data() + stdinDone_, piece);
    if (n > 0)
        stdinDone_ += static_cast<std::size_t>(n);
    // A full pipe or an interruption is tried again at the next poll. Any other error, such as a
    // child that closed its input, ends the feeding, as does the last byte; closing then gives end
    // of file.
    if ((n < 0 && errno != EAGAIN && errno != EINTR) || stdinDone_ == stdinData_.size()) {
        ::close(inFd_);
        inFd_ = -1;
    }
}

TCliResult TCliProcess::Wait() {
    TCliResult result;
    // Starts with what WaitForErr already took from the pipe, so Err holds the whole text.
    result.Err = std::move(err_);
    const auto deadline = std::chrono::steady_clock::now() + Deadline;
    if (inFd_ >= 0 && stdinData_.empty()) {
        ::close(inFd_);
        inFd_ = -1;
    }
    while (outFd_ >= 0 || errFd_ >= 0 || inFd_ >= 0) {
        // poll skips entries with a negative descriptor and reports no events for them, so closed
        // streams can stay in the array.
        pollfd fds[3] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}, {inFd_, POLLOUT, 0}};
        const int ready = ::poll(fds, 3, MillisecondsUntil(deadline));
        if (ready == 0) {
            ADD_FAILURE() << "the child did not end in time";
            ::kill(pid_, SIGKILL);
            break;
        }
        if (ready < 0)
            continue;
        // Any event counts, not just POLLIN: a hang-up must reach Drain too, whose read then finds
        // the end and closes the descriptor.
        if (fds[0].revents != 0)
            Drain(outFd_, result.Out);
        if (fds[1].revents != 0)
            Drain(errFd_, result.Err);
        if (fds[2].revents != 0)
            Feed();
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    // Keeps the destructor from signalling a number that the system may since have given to
    // another process.
    pid_ = -1;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

TCliResult RunCli(const TChildSetup& setup) {
    TCliProcess process(setup);
    return process.Wait();
}

TChildSetup Scripted(const std::string& folder, const std::string& lockInput,
                     std::vector<std::string> args) {
    TChildSetup setup;
    // Descriptor 0 matches the default LockStringFd. lockInput is sent as it is, so callers
    // include the newline.
    setup.Args = {"--lock-string-fd", "0"};
    setup.Args.insert(setup.Args.end(), args.begin(), args.end());
    setup.LockStringInput = lockInput;
    setup.WorkingDir = folder;
    return setup;
}

std::string CliPath() {
    return COFFERLY_CLI_PATH;
}

std::vector<std::string> CliCommand(const std::string& program) {
    // The launcher macro expands to zero or more words; CliIsEmulated relies on a plain build
    // giving the program alone.
    std::vector<std::string> words{COFFERLY_CLI_LAUNCHER};
    words.push_back(program);
    return words;
}

bool CliIsEmulated() {
    return CliCommand().size() > 1;
}

std::vector<std::string> ShellAroundCli(const std::string& shell, const std::string& script) {
    // The word after the script becomes $0, so shell is repeated there to let "$@" start with the
    // first word of the command.
    std::vector<std::string> words{shell, "-c", script, shell};
    const std::vector<std::string> cli = CliCommand();
    words.insert(words.end(), cli.begin(), cli.end());
    return words;
}

} // namespace cofferly::test
