#pragma once

#include <csignal>

namespace cofferly {

// SIGINT, SIGTERM and SIGHUP: the signals that stop the program after it has cleaned up.
inline constexpr int StopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

// Thrown when a stop signal arrives while the program waits for or reads input.
class EStopped {};

// Makes SIGINT, SIGTERM and SIGHUP only note that a stop was asked for, so that the file at work
// can be cleaned up first. A signal already ignored when the program starts (nohup, a background
// job) stays ignored. They interrupt a waiting read (no SA_RESTART), so a program blocked on
// input notices at once. SIGXFSZ is ignored, so that an output beyond the file size limit fails
// with EFBIG and is thrown away instead of the process being killed half-way.
void InstallStopHandlers();

bool StopRequested();

// The signals that InstallStopHandlers takes over.
sigset_t StopSignals();

// True when one of the stop signals is waiting while blocked.
bool StopSignalPending();

// Ends the program by the stop signal that came, at its default action, so that a calling shell
// sees death by that signal and a loop around the program stops too.
[[noreturn]] void DieOfStopSignal();

} // namespace cofferly
