#pragma once

#include "engine/JobFlags.h"
#include "engine/JobObserver.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cofferly {

// Writes every report of a job, with its arguments, to a journal, for example
// "ModeChosen(lmLock, a.txt)" or "BlockProgress(2)"; can act inside a chosen block's
// ProcessEvents, the one moment at which the window would.
class TRecordingObserver final : public TJobObserver {
public:
    explicit TRecordingObserver(std::vector<std::string>& journal);

    // Runs action inside the ProcessEvents of block number block (0 is the first block).
    void AtBlock(std::int64_t block, std::function<void()> action);
    // Counts BlockProgress and ProcessEvents instead of journalling them, for very long jobs.
    void CountBlocksOnly();
    std::int64_t BlockProgressCalls() const { return blockProgressCalls_; }
    std::int64_t LastBlockProgress() const { return lastBlockProgress_; }

    void ModeChosen(TLockMode mode, const std::string& inputPath) override;
    void InputOpened(std::int64_t inputBlocks) override;
    void OutputNamed(const std::string& outputPath) override;
    void SetupDone() override;
    void LoopStarting(std::int64_t inputBlocks) override;
    void BlockProgress(std::int64_t blocksWritten) override;
    void ProcessEvents() override;
    void JobEnded(bool halted, TLockMode mode) override;

private:
    std::vector<std::string>& journal_;
    std::map<std::int64_t, std::function<void()>> actions_;
    bool countBlocksOnly_ = false;
    std::int64_t blockProgressCalls_ = 0;
    std::int64_t lastBlockProgress_ = -1;
    std::int64_t processEventsCalls_ = 0;
};

std::string ModeName(TLockMode mode);

// What the window's Stop button does to the flags.
void Stop(TJobFlags& flags);

} // namespace cofferly
