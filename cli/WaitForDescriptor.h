#pragma once

#include <cerrno>
#include <csignal>
#include <poll.h>

namespace cofferly {

// Keeps the stop signals blocked except while waiting in ppoll, so that a signal arriving just
// before the wait is not lost: ppoll returns at once for it.
class TStopSignalsBlocked {
public:
    TStopSignalsBlocked();
    TStopSignalsBlocked(const TStopSignalsBlocked&) = delete;
    TStopSignalsBlocked& operator=(const TStopSignalsBlocked&) = delete;
    // Lets a stop signal that came meanwhile through to its handler.
    ~TStopSignalsBlocked();

    const sigset_t& WaitMask() const { return waitMask_; }

    // Runs call with the stop signals let through, for a call that may block although the
    // descriptor was ready (a large write into a pipe): a stop signal then interrupts it.
    template <typename TCall> auto LetThrough(TCall call) const {
        sigprocmask(SIG_SETMASK, &waitMask_, nullptr);
        const auto result = call();
        const int err = errno;
        sigprocmask(SIG_SETMASK, &blockedMask_, nullptr);
        errno = err;
        return result;
    }

private:
    sigset_t previous_;
    sigset_t waitMask_;
    sigset_t blockedMask_;
};

// Waits until fd is ready for events (POLLIN or POLLOUT), or has ended or failed, so that the
// call that follows does not block. Throws EStopped when a stop signal has come, also one that
// came while fd was ready all along, and std::system_error when fd is not open.
void WaitForDescriptor(int fd, short events, const TStopSignalsBlocked& blocked);

} // namespace cofferly
