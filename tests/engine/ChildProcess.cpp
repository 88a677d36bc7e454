#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <grp.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace cofferly {
namespace {

constexpr uid_t NobodyId = 65534;

bool DropToNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0 &&
           ::geteuid() == NobodyId;
}

} // namespace

int RunInChild(const std::function<int()>& body, bool asNobody, unsigned watchdogSeconds) {
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::alarm(watchdogSeconds);
        int status = ChildCouldNotDropPrivileges;
        if (!asNobody || DropToNobody()) {
            try {
                status = body();
            } catch (...) {
                status = ChildUncaughtException;
            }
        }
        ::_exit(status);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            throw std::runtime_error("waitpid failed");
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return ChildHung;
    if (!WIFEXITED(status))
        throw std::runtime_error("child ended by a signal");
    return WEXITSTATUS(status);
}

} // namespace cofferly
