#include "PosixFileLayer.h"

#include "PosixInput.h"
#include "PosixOutput.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly {
namespace {

bool SameFile(const struct stat& st, const TFileIdentity& identity) {
    return static_cast<std::uint64_t>(st.st_dev) == identity.Device &&
           static_cast<std::uint64_t>(st.st_ino) == identity.Inode;
}

// Looks at what stands under the output's name before anything is written. The input itself,
// through a link of either kind, is never replaced; nor is anything but a file or a symbolic
// link (a folder, a device, a FIFO), nor a file the user may not write to.
void CheckExistingOutput(const std::string& path, const TFileIdentity& input,
                         TExistingOutput existing) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return;
    struct stat target = st;
    if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &target) != 0)
        target = st;
    if (SameFile(target, input))
        throw EInOutError(ioSameFile, path);
    if (existing == eoKeep)
        throw EInOutError(ioOutputExists, path, EEXIST);
    if (S_ISLNK(st.st_mode))
        return;
    if (!S_ISREG(st.st_mode))
        throw EInOutError(ioAccessDenied, path);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        ThrowErrno(path);
}

} // namespace

std::unique_ptr<TInputFile> TPosixFileLayer::OpenInput(const std::string& path) {
    return std::make_unique<TPosixInput>(path);
}

std::unique_ptr<TOutputFile> TPosixFileLayer::CreateOutput(const std::string& path,
                                                           const TFileIdentity& input,
                                                           TExistingOutput existing) {
    if (path.empty())
        throw EInOutError(ioInvalidFilename, path);
    CheckExistingOutput(path, input, existing);
    return std::make_unique<TPosixOutput>(path, input, existing,
                                          newFiles_ == nfUnnamedWherePossible, notes_);
}

} // namespace cofferly
