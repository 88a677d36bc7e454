#include "ExitStatus.h"
#include "StopSignal.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <windows.h>

namespace cofferly {
namespace {

std::atomic<int> stopSignal = 0;
// The main thread, whose blocking read a stop cancels.
HANDLE mainThread = nullptr;
// Set when the program has cleaned up and is about to exit.
HANDLE cleanedUp = nullptr;

// Runs on a thread of its own that the console starts. Ctrl-C and Ctrl-Break are noted, and a
// read the main thread is blocked in is cancelled, so that it notices at once. When the console
// window closes or the session ends, Windows ends the process as soon as this returns: it waits
// for the clean-up, a little less than the few seconds Windows allows.
BOOL WINAPI OnConsoleControl(DWORD event) {
    const int signal = event == CTRL_BREAK_EVENT ? SIGBREAK
                       : event == CTRL_C_EVENT   ? SIGINT
                                                 : SIGTERM;
    int none = 0;
    stopSignal.compare_exchange_strong(none, signal);
    if (mainThread != nullptr)
        ::CancelSynchronousIo(mainThread);
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && cleanedUp != nullptr)
        ::WaitForSingleObject(cleanedUp, 4000);
    return TRUE;
}

} // namespace

void InstallStopHandlers() {
    ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                      &mainThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    cleanedUp = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

bool StopRequested() {
    return stopSignal.load() != 0;
}

void DieOfStopSignal() {
    const int signal = stopSignal.load() != 0 ? stopSignal.load() : SIGINT;
    std::fflush(stdout);
    std::fflush(stderr);
    if (cleanedUp != nullptr)
        ::SetEvent(cleanedUp);
    std::_Exit(esSignalBase + signal);
}

} // namespace cofferly
