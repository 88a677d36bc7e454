/*
 * Sorts errno values into the error codes a user is shown, splits paths at the last slash and
 * closes owned descriptors.
 */
#include "PosixErrors.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly {
namespace {

bool FolderExists(const std::string& path) {
    struct stat st {};
    return ::stat(FolderOf(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

EInOutError ErrorForErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
        // ENOENT covers a missing file and a missing folder alike, so the folder is looked up;
        // that stat may change errno, but err keeps the first value.
        return EInOutError(FolderExists(path) ? ioFileNotFound : ioInvalidFilename, path, err);
    case ENOTDIR:
    case ENAMETOOLONG:
        return EInOutError(ioInvalidFilename, path, err);
    case EMFILE:
    case ENFILE:
        return EInOutError(ioTooManyOpenFiles, path, err);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO: // a socket, or a device with nothing behind it
    case ENODEV:
        return EInOutError(ioAccessDenied, path, err);
    case ENOSPC:
    case EDQUOT:
        return EInOutError(ioDiskFull, path, err);
    default:
        return EInOutError::FromSystem(err, path);
    }
}

void ThrowErrno(const std::string& path) {
    throw ErrorForErrno(errno, path);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameIn(const std::string& path) {
    // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

bool TFd::Close() {
    // Given up before the close, so a failed close is not repeated on a number that may already
    // belong to another file.
    const int fd = Release();
    return fd < 0 || ::close(fd) == 0;
}

void TFd::Reset(int fd) {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = fd;
}

} // namespace cofferly
