#include "WaitForDescriptor.h"

#include "StopSignal.h"

#include <cerrno>
#include <system_error>

namespace cofferly {

TStopSignalsBlocked::TStopSignalsBlocked() {
    const sigset_t stopSignals = StopSignals();
    sigprocmask(SIG_BLOCK, &stopSignals, &previous_);
    sigprocmask(SIG_BLOCK, nullptr, &blockedMask_);
    waitMask_ = previous_;
    for (const int signal : StopSignalNumbers)
        sigdelset(&waitMask_, signal);
}

TStopSignalsBlocked::~TStopSignalsBlocked() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void WaitForDescriptor(int fd, short events, const TStopSignalsBlocked& blocked) {
    for (;;) {
        // A descriptor that is always ready (/dev/zero, a large pipe) never lets ppoll take a
        // blocked signal, so a waiting one is looked for first.
        if (StopRequested() || StopSignalPending())
            throw EStopped();
        pollfd entry{fd, events, 0};
        if (::ppoll(&entry, 1, nullptr, &blocked.WaitMask()) >= 0) {
            if (entry.revents & POLLNVAL)
                throw std::system_error(EBADF, std::generic_category());
            if (!StopRequested())
                return;
        } else if (errno != EINTR) {
            throw std::system_error(errno, std::generic_category());
        }
    }
}

} // namespace cofferly
