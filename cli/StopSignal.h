#pragma once

#include <csignal>

namespace cofferly {

// Thrown when Ctrl-C (SIGINT) or SIGTERM arrives while the program waits for input.
class EStopped {};

// Makes SIGINT and SIGTERM only note that a stop was asked for. They interrupt a waiting read
// (no SA_RESTART), so a program blocked on input notices at once.
void InstallStopHandlers();

bool StopRequested();

// The signals that InstallStopHandlers takes over.
sigset_t StopSignals();

} // namespace cofferly
