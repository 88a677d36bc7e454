#pragma once

#include "JobFlags.h"

#include <cstdint>
#include <string>

namespace cofferly {

// What a job reports, in this order for a job that runs to its end: ModeChosen, InputOpened,
// OutputNamed, SetupDone, LoopStarting, then BlockProgress and ProcessEvents for every block, and
// JobEnded last. After a failure nothing more is reported.
class TJobObserver {
public:
    virtual void ModeChosen(TLockMode mode, const std::string& inputPath) = 0;
    virtual void InputOpened(std::int64_t inputBlocks) = 0;
    virtual void OutputNamed(const std::string& outputPath) = 0;
    virtual void SetupDone() = 0;
    virtual void LoopStarting(std::int64_t inputBlocks) = 0;
    virtual void BlockProgress(std::int64_t blocksWritten) = 0;
    // The only moment during a job at which the flags may change (Stop).
    virtual void ProcessEvents() = 0;
    virtual void JobEnded(bool halted, TLockMode mode) = 0;

protected:
    ~TJobObserver() = default;
};

} // namespace cofferly
