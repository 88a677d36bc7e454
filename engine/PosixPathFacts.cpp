#include "PathFacts.h"
#include "SystemErrors.h"

#include <sys/stat.h>

namespace cofferly {

TPathFacts LookAtPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ThrowErrno(path);
    return {S_ISDIR(st.st_mode),
            S_ISREG(st.st_mode),
            {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
             static_cast<std::uint32_t>(st.st_mode & 0666)}};
}

bool SomethingAt(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace cofferly
