/*
 * Runs a server as a child process for tests and reports why it failed to start or ended. Start
 * returns once the program has been executed or that has failed, Running polls it without
 * blocking, and the destructor ends it. All three share pid_, which is positive only while there
 * is a child still to be reaped. PollUntil and TailOf help to wait for a condition and to quote a
 * log.
 */
#include "ServerProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace cofferly::test {

TServerProcess::~TServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

// The command must not be empty. A negative keepOpenFd means that no descriptor is passed on.
bool TServerProcess::Start(const std::vector<std::string>& command,
                           const std::vector<std::string>& environment, const std::string& logPath,
                           std::string& reason, int keepOpenFd) {
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    int report[2];
    // Close-on-exec makes a successful exec close the child's write end, so the parent reads end
    // of file. A failed exec sends its errno instead.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the parent died before prctl took effect, no signal would come, so the changed parent
        // is checked for here.
        if (::getppid() != parent) {
            ::_exit(127);
        }
        for (const std::string& entry : environment) {
            ::putenv(const_cast<char*>(entry.c_str()));
        }
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        // Clearing the descriptor flags removes close-on-exec, so the server inherits it.
        if (keepOpenFd >= 0) {
            ::fcntl(keepOpenFd, F_SETFD, 0);
        }
        ::execvp(argv[0], argv.data());
        const int error = errno;
        [[maybe_unused]] const auto written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    // Blocks until the exec is decided. The parent's own write end must be closed first, or end of
    // file would never arrive.
    const bool execFailed = ::read(report[0], &error, sizeof error) == sizeof error;
    ::close(report[0]);
    if (pid_ < 0 || execFailed) {
        reason = command.front() + ": " + std::strerror(pid_ < 0 ? errno : error);
        if (pid_ > 0) {
            ::waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
        return false;
    }
    return true;
}

bool TServerProcess::Running(std::string& reason) {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == 0) {
        return pid_ > 0;
    }
    // The child has been reaped and its number may be reused, so the destructor must not signal
    // it.
    pid_ = -1;
    reason = WIFEXITED(status) ? "it exited with status " + std::to_string(WEXITSTATUS(status))
                               : "it was ended by signal " + std::to_string(WTERMSIG(status));
    return false;
}

bool PollUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    // The condition is tested before the deadline, so it runs at least once even with a zero
    // bound.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string TailOf(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
    }
    std::ostringstream tail;
    // Keeps the last five lines: with seven, it starts at index 2. The size test prevents unsigned
    // wrap-around.
    for (std::size_t i = lines.size() > 5 ? lines.size() - 5 : 0; i < lines.size(); ++i) {
        tail << "\n    " << lines[i];
    }
    return tail.str();
}

} // namespace cofferly::test
