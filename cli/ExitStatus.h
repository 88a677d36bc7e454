#pragma once

namespace cofferly {

enum TExitStatus : int {
    esDone = 0,
    esFileFailure = 1,
    esUsage = 2,
    // --test: no bag was refused, but one came out as a kind the checks do not read, so nothing
    // confirmed its lock string.
    esNotJudged = 3,
};

// The status of a run from those of its FILEs: a failure outweighs a bag not judged, which
// outweighs success.
inline TExitStatus Worse(TExitStatus a, TExitStatus b) {
    const auto weight = [](TExitStatus s) { return s == esNotJudged ? 1 : s == esDone ? 0 : 2; };
    return weight(a) >= weight(b) ? a : b;
}

// A shell reports a program ended by signal N as this plus N (130 for Ctrl-C).
inline constexpr int esSignalBase = 128;

} // namespace cofferly
