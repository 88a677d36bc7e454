#pragma once

namespace cofferly {

enum TExitStatus : int {
    esDone = 0,
    esFileFailure = 1,
    esUsage = 2,
};

// A shell reports a program ended by signal N as this plus N (130 for Ctrl-C).
inline constexpr int esSignalBase = 128;

} // namespace cofferly
