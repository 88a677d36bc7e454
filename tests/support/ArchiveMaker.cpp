/*
 * Starts external programs for the tests, without a shell, and finds out whether one is installed.
 * MakeArchive leaves the writing to RunSampleMaker, throws on any nonzero status and otherwise
 * returns the bytes read back from path.
 */
#include "ArchiveMaker.h"

#include "SampleCache.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace cofferly::test {

// Returns the child's exit status, or -1 when it could not be started or did not exit normally, as
// when a signal ended it. argv must hold at least the program's name.
int RunProgram(std::vector<std::string> argv, bool quiet) {
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // The order matters: stderr copies stdout's descriptor, so stdout must already point to
    // /dev/null.
    if (quiet) {
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    }
    pid_t child = 0;
    const int spawned =
        ::posix_spawnp(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TBytes MakeArchive(const std::string& kind, const std::string& path, std::string_view lockString) {
    if (RunSampleMaker(COFFERLY_ARCHIVE_MAKER, kind, path, lockString) != 0)
        throw std::runtime_error("python3 could not make a " + kind + " archive");
    return ReadBytes(path);
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        // In "/usr/bin:/bin" the colon is at 8, so 9 characters go; then none is found, min gives
        // 4, and the rest goes.
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string candidate = std::string(folders.substr(0, colon)) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return true;
        folders.remove_prefix(std::min(colon + 1, folders.size()));
    }
    return false;
}

} // namespace cofferly::test
