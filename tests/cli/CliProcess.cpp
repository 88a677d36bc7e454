#include "CliProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cofferly::test {
namespace {

constexpr auto Deadline = std::chrono::seconds(120);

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

std::vector<char*> CStrings(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs in the forked child: only async-signal-safe calls from here to execve.
[[noreturn]] void StartChild(const TChildSetup& setup, int lockRead, int outWrite, int errWrite,
                             char** argv, char** envp) {
    // Every source descriptor is moved above the targets first, so no dup2 overwrites a source.
    const auto lift = [](int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 100); };
    const int out = lift(outWrite);
    const int err = lift(errWrite);
    const int lock = lift(lockRead);
    int in = -1;
    ::setsid();
    if (!setup.TerminalPath.empty())
        in = lift(::open(setup.TerminalPath.c_str(), O_RDWR)); // becomes the controlling terminal
    else
        in = lift(::open("/dev/null", O_RDONLY));
    if (out < 0 || err < 0 || in < 0 || (setup.LockStringInput && lock < 0))
        ::_exit(127);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(setup.StderrToTerminal ? in : err, STDERR_FILENO);
    const int keep = setup.LockStringInput ? setup.LockStringFd : -1;
    if (keep >= 0)
        ::dup2(lock, keep);
    // Nothing else of the test process reaches the child, so a descriptor number the test
    // names as not open really is not.
    for (int fd = 3; fd < 100; ++fd) {
        if (fd != keep)
            ::close(fd);
    }
    ::chdir(setup.WorkingDir.c_str());
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::execve(argv[0], argv, envp);
    ::_exit(127);
}

void Check(bool ok, const char* call) {
    if (!ok)
        throw std::runtime_error(std::string(call) + " failed: " + std::strerror(errno));
}

void Drain(int& fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace

TCliProcess::TCliProcess(const TChildSetup& setup) {
    std::vector<std::string> args{COFFERLY_CLI_PATH};
    args.insert(args.end(), setup.Args.begin(), setup.Args.end());
    std::vector<std::string> env = ChildEnvironment(setup.Environment);
    std::vector<char*> argv = CStrings(args);
    std::vector<char*> envp = CStrings(env);

    int lockPipe[2] = {-1, -1};
    int outPipe[2];
    int errPipe[2];
    if (setup.LockStringInput) {
        Check(::pipe2(lockPipe, O_CLOEXEC) == 0, "pipe");
        // Small enough to fit in the pipe, so it can all be written before the child starts.
        const std::string& text = *setup.LockStringInput;
        Check(::write(lockPipe[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()),
              "write");
        ::close(lockPipe[1]);
    }
    Check(::pipe2(outPipe, O_CLOEXEC) == 0, "pipe");
    Check(::pipe2(errPipe, O_CLOEXEC) == 0, "pipe");

    pid_ = ::fork();
    Check(pid_ >= 0, "fork");
    if (pid_ == 0)
        StartChild(setup, lockPipe[0], outPipe[1], errPipe[1], argv.data(), envp.data());

    if (lockPipe[0] >= 0)
        ::close(lockPipe[0]);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    outFd_ = outPipe[0];
    errFd_ = errPipe[0];
}

TCliProcess::~TCliProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (outFd_ >= 0)
        ::close(outFd_);
    if (errFd_ >= 0)
        ::close(errFd_);
}

bool TCliProcess::Running() const {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

void TCliProcess::Signal(int signal) const {
    ::kill(pid_, signal);
}

TCliResult TCliProcess::Wait() {
    TCliResult result;
    const auto deadline = std::chrono::steady_clock::now() + Deadline;
    while (outFd_ >= 0 || errFd_ >= 0) {
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready = ::poll(fds, 2, static_cast<int>(std::max<long>(left.count(), 0)));
        if (ready == 0) {
            ADD_FAILURE() << "cofferly-cli did not end in time";
            ::kill(pid_, SIGKILL);
            break;
        }
        if (ready < 0)
            continue;
        if (fds[0].revents != 0)
            Drain(outFd_, result.Out);
        if (fds[1].revents != 0)
            Drain(errFd_, result.Err);
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TCliResult RunCli(const TChildSetup& setup) {
    TCliProcess process(setup);
    return process.Wait();
}

TChildSetup Scripted(const std::string& folder, const std::string& lockInput,
                     std::vector<std::string> args) {
    TChildSetup setup;
    setup.Args = {"--lock-string-fd", "0"};
    setup.Args.insert(setup.Args.end(), args.begin(), args.end());
    setup.LockStringInput = lockInput;
    setup.WorkingDir = folder;
    return setup;
}

} // namespace cofferly::test
