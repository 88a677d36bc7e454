#pragma once

#include <csignal>

namespace cofferly {

// Thrown when a stop signal arrives while the program waits for or reads input.
class EStopped {};

// Makes the stop signals only note that a stop was asked for, so that the file at work can be
// cleaned up first.
// - POSIX: SIGINT, SIGTERM and SIGHUP. A signal already ignored when the program starts (nohup, a
//   background job) stays ignored. They interrupt a waiting read (no SA_RESTART), so a program
//   blocked on input notices at once. SIGXFSZ is ignored, so that an output beyond the file size
//   limit fails with EFBIG and is thrown away instead of the process being killed half-way.
// - Windows: Ctrl-C, Ctrl-Break and the console window closing, through the console's control
//   handler, which also cancels a read the program is blocked in.
void InstallStopHandlers();

bool StopRequested();

// Ends the program by the stop signal that came, at its default action, so that a calling shell
// sees death by that signal and a loop around the program stops too. Windows has no death by
// signal: the program exits with the status a POSIX shell would show for it (130 for Ctrl-C).
[[noreturn]] void DieOfStopSignal();

#ifndef _WIN32
// SIGINT, SIGTERM and SIGHUP: the signals that stop the program after it has cleaned up.
inline constexpr int StopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

// The signals that InstallStopHandlers takes over.
sigset_t StopSignals();

// True when one of the stop signals is waiting while blocked.
bool StopSignalPending();
#endif

} // namespace cofferly
