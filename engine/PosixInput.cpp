/*
 * Reads a regular file through one descriptor, with the stat taken at the open as the reference
 * for everything after. Size and identity are answered from that stat, and the check for changes
 * compares a fresh one with it. Reads and that check need the descriptor, so Close comes after
 * them.
 */
#include "PosixInput.h"

#include "PosixIdentity.h"
#include "SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cofferly {
namespace {

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Opens path with O_NONBLOCK, so that a FIFO or a device cannot hang the open, refuses anything
// but a regular file, then switches back to blocking reads.
TFd OpenRegularForReading(const std::string& path, struct stat& st) {
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        ThrowErrno(path);
    if (::fstat(fd.Get(), &st) != 0)
        ThrowErrno(path);
    if (!S_ISREG(st.st_mode))
        throw EInOutError(ioAccessDenied, path);
    if (::fcntl(fd.Get(), F_SETFL, ::fcntl(fd.Get(), F_GETFL) & ~O_NONBLOCK) != 0)
        ThrowErrno(path);
    return fd;
}

} // namespace

TPosixInput::TPosixInput(const std::string& path)
    : TBufferedInput(path), fd_(OpenRegularForReading(path, opened_)) {
    ::posix_fadvise(fd_.Get(), 0, 0, POSIX_FADV_SEQUENTIAL);
}

std::int64_t TPosixInput::Size() {
    return opened_.st_size;
}

TFileIdentity TPosixInput::Identity() const {
    return IdentityOf(opened_);
}

void TPosixInput::Close() {
    if (!fd_.Close())
        ThrowErrno(Path());
}

std::size_t TPosixInput::ReadSome(std::uint8_t* into, std::size_t count) {
    ssize_t n;
    // A signal can break off a read before any data came, so it is tried again; 0 means the end of
    // the file.
    do
        n = ::read(fd_.Get(), into, count);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        ThrowErrno(Path());
    return static_cast<std::size_t>(n);
}

bool TPosixInput::UnchangedSinceOpen() {
    struct stat now {};
    if (::fstat(fd_.Get(), &now) != 0)
        ThrowErrno(Path());
    // The change time moves even when a program writes and then sets the modification time back; a
    // mere chmod during the job counts as a change too.
    return now.st_size == opened_.st_size && SameTime(now.st_mtim, opened_.st_mtim) &&
           SameTime(now.st_ctim, opened_.st_ctim);
}

} // namespace cofferly
