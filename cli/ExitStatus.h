#pragma once

namespace cofferly {

enum TExitStatus : int {
    esDone = 0,
    esFileFailure = 1,
    esUsage = 2,
    // What a shell reports for a program ended by Ctrl-C.
    esStopped = 130,
};

} // namespace cofferly
