/*
 * Sorts errno values into the program's own error codes, with the errno kept beside the code.
 * ThrowErrno reads errno itself, so no call that may change it can stand between the failure and
 * ThrowErrno.
 */
#include "SystemErrors.h"

#include "PathFacts.h"
#include "PathNames.h"

#include <cerrno>
#include <cstring>

namespace cofferly {
namespace {

bool FolderExists(const std::string& path) {
    try {
        // On POSIX a missing folder makes LookAtPath come back through ErrorForErrno, so the check
        // climbs folder by folder until one exists.
        return LookAtPath(FolderOf(path)).Directory;
    } catch (const EInOutError&) {
        return false;
    }
}

} // namespace

EInOutError ErrorForErrno(int err, const std::string& path) {
    switch (err) {
    case ENOENT:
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
#ifdef EDQUOT
    // A used-up quota is reported like a full disk.
    case EDQUOT:
#endif
        return EInOutError(ioDiskFull, path, err);
    default:
        return EInOutError::FromSystem(err, path);
    }
}

void ThrowErrno(const std::string& path) {
    throw ErrorForErrno(errno, path);
}

#ifndef _WIN32
std::string SystemErrorText(int code) {
    return std::strerror(code);
}
#endif

} // namespace cofferly
