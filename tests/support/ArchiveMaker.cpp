#include "ArchiveMaker.h"

#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace cofferly::test {

TBytes MakeArchive(const std::string& kind, const std::string& path, std::string_view lockString) {
    std::string python = "python3";
    std::string script = COFFERLY_ARCHIVE_MAKER;
    std::string kindArgument = kind;
    std::string pathArgument = path;
    std::string lockArgument(lockString);
    char* argv[] = {python.data(),       script.data(),       kindArgument.data(),
                    pathArgument.data(), lockArgument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, python.c_str(), nullptr, nullptr, argv, environ) != 0)
        throw std::runtime_error("cannot start python3 to make a " + kind + " archive");
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("python3 could not make a " + kind + " archive");
    return ReadBytes(path);
}

} // namespace cofferly::test
