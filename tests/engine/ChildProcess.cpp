/*
 * Runs a test body in a forked child, so that dropped privileges and new namespaces end with the
 * child and leave the test process as it was. RunAsOrdinaryUser and RunWithPrivateMounts both go
 * through RunInChild, which turns the way the child ended into one int or an exception. What body
 * changes in memory stays in the child.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cofferly {
namespace {

constexpr uid_t NobodyId = 65534;

bool DropToNobody() {
    // The user id goes last: once root is given up, the child may no longer change its groups.
    return ::setgroups(0, nullptr) == 0 && ::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0 &&
           ::geteuid() == NobodyId;
}

bool WriteFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // One write call for the whole text, as a /proc id map can be written only once.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// Becomes root of a new user namespace that maps only the caller's own ids, which an ordinary
// user may do where the kernel allows unprivileged user namespaces.
bool EnterOwnUserNamespace() {
    // Read before unshare, because in the new namespace the ids show as unmapped until the maps
    // are written.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    // setgroups must be denied before gid_map is written, or the kernel refuses the map to an
    // ordinary user. Uid 1000 gives the line "0 1000 1".
    return ::unshare(CLONE_NEWUSER) == 0 && WriteFile("/proc/self/setgroups", "deny") &&
           WriteFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           WriteFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace

int RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    if (root) {
        if (::chown(folder.c_str(), NobodyId, NobodyId) != 0)
            throw std::runtime_error("cannot give " + folder.string() + " to nobody");
        // The iterator leaves out folder itself, hence the chown above; lchown changes a link, not
        // its target.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (::lchown(entry.path().c_str(), NobodyId, NobodyId) != 0)
                throw std::runtime_error("cannot give " + entry.path().string() + " to nobody");
    }
    return RunInChild(body, root);
}

int RunWithPrivateMounts(const std::function<int()>& body) {
    const bool root = ::geteuid() == 0;
    return RunInChild([&body, root] {
        if (!root && !EnterOwnUserNamespace())
            return ChildCannotMount;
        // Private propagation keeps body's mounts from reaching the parent's namespace.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return ChildCannotMount;
        return body();
    });
}

int RunInChild(const std::function<int()>& body, bool asNobody, unsigned watchdogSeconds) {
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    // The child leaves by _exit, so it neither returns into the test runner nor flushes output
    // buffers copied from the parent.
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
