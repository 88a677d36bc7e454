/*
 * Reads and writes descriptors by waiting for readiness first and making the system call after.
 * Both loops go back to the wait when the call was interrupted or found the descriptor not ready,
 * and throw on other errors. StreamError later turns the errno carried by that exception into the
 * program's own error.
 */
#include "StopAwareIo.h"

#include "engine/SystemErrors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace cofferly {

std::size_t TStopAwareIo::Read(int fd, void* into, std::size_t count) {
    for (;;) {
        WaitForDescriptor(fd, POLLIN, blocked_);
        const ssize_t n = ::read(fd, into, count);
        if (n >= 0)
            return static_cast<std::size_t>(n);
        if (errno != EINTR && errno != EAGAIN)
            throw std::system_error(errno, std::generic_category());
    }
}

std::size_t TStopAwareIo::Write(int fd, const void* data, std::size_t count) {
    for (;;) {
        WaitForDescriptor(fd, POLLOUT, blocked_);
        // A large write into a pipe may block although the pipe was ready: a stop signal then
        // interrupts it.
        const ssize_t n = blocked_.LetThrough([&] { return ::write(fd, data, count); });
        // A write of 0 bytes is no progress and is tried again, so count must be above zero.
        if (n > 0)
            return static_cast<std::size_t>(n);
        if (n < 0 && errno != EINTR && errno != EAGAIN)
            throw std::system_error(errno, std::generic_category());
    }
}

TFd OpenStreamInput(const std::string& path) {
    TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        ThrowErrno(path);
    return fd;
}

EInOutError StreamError(const std::system_error& error, const std::string& name) {
    return ErrorForErrno(error.code().value(), name);
}

} // namespace cofferly
