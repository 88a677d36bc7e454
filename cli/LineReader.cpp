#include "LineReader.h"

#include "StopSignal.h"

#include <cerrno>
#include <poll.h>
#include <system_error>
#include <unistd.h>

namespace cofferly {
namespace {

[[noreturn]] void ThrowErrno() {
    throw std::system_error(errno, std::generic_category());
}

// Keeps the stop signals blocked except while waiting in ppoll, so that a signal arriving just
// before the wait is not lost: ppoll returns at once for it.
class TStopSignalsBlocked {
public:
    TStopSignalsBlocked() {
        const sigset_t stopSignals = StopSignals();
        sigprocmask(SIG_BLOCK, &stopSignals, &previous_);
        waitMask_ = previous_;
        sigdelset(&waitMask_, SIGINT);
        sigdelset(&waitMask_, SIGTERM);
    }
    TStopSignalsBlocked(const TStopSignalsBlocked&) = delete;
    TStopSignalsBlocked& operator=(const TStopSignalsBlocked&) = delete;
    ~TStopSignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

    const sigset_t& WaitMask() const { return waitMask_; }

private:
    sigset_t previous_;
    sigset_t waitMask_;
};

// Waits until fd has something to read (or its end); false when a stop signal came.
bool WaitReadable(int fd, const sigset_t& waitMask) {
    for (;;) {
        if (StopRequested())
            return false;
        pollfd entry{fd, POLLIN, 0};
        if (::ppoll(&entry, 1, nullptr, &waitMask) >= 0) {
            if (entry.revents & POLLNVAL) {
                errno = EBADF;
                ThrowErrno();
            }
            return true;
        }
        if (errno != EINTR)
            ThrowErrno();
    }
}

} // namespace

std::string ReadLine(int fd) {
    const TStopSignalsBlocked blocked;
    std::string line;
    for (;;) {
        if (!WaitReadable(fd, blocked.WaitMask()))
            throw EStopped();
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno();
        if (n == 0)
            return line;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            return line;
        }
        line += c;
    }
}

} // namespace cofferly
