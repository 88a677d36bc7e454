/*
 * Records the first stop signal in a flag that the rest of the program polls. The flag is set only
 * once InstallStopHandlers has run. While the signals are blocked the handler cannot run, and
 * StopSignalPending finds those that wait. DieOfStopSignal finally ends the process by the
 * recorded signal, so that its parent sees the true cause.
 */
#include "StopSignal.h"

#include "ExitStatus.h"

#include <unistd.h>

namespace cofferly {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStopSignal(int signal) {
    if (stopSignal == 0)
        stopSignal = signal;
}

bool IgnoredAtStart(int signal) {
    struct sigaction current {};
    return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

} // namespace

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Without SA_RESTART, a blocking call fails with EINTR instead of resuming unnoticed.
    action.sa_flags = 0;
    for (const int signal : StopSignalNumbers) {
        if (!IgnoredAtStart(signal))
            sigaction(signal, &action, nullptr);
    }
    // A write past the file size limit then fails with EFBIG instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool StopRequested() {
    return stopSignal != 0;
}

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : StopSignalNumbers)
        sigaddset(&signals, signal);
    return signals;
}

bool StopSignalPending() {
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0)
        return false;
    for (const int signal : StopSignalNumbers) {
        if (sigismember(&pending, signal) == 1)
            return true;
    }
    return false;
}

void DieOfStopSignal() {
    const int signal = stopSignal != 0 ? static_cast<int>(stopSignal) : SIGINT;
    std::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // While blocked, the raised signal would only stay pending.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    // Reached only where the signal cannot end the process: the status a shell would show.
    ::_exit(esSignalBase + signal);
}

} // namespace cofferly
