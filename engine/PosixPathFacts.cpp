/*
 * Looks at paths in two ways: LookAtPath follows symbolic links and throws on failure, while
 * SomethingAt counts even a dangling link as present.
 */
#include "PathFacts.h"
#include "PosixIdentity.h"
#include "SystemErrors.h"

#include <sys/stat.h>

namespace cofferly {

TPathFacts LookAtPath(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        ThrowErrno(path);
    return {S_ISDIR(st.st_mode), S_ISREG(st.st_mode), IdentityOf(st)};
}

bool SomethingAt(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace cofferly
