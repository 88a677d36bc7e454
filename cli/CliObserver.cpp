#include "CliObserver.h"

#include "StopSignal.h"

namespace cofferly {

TCliObserver::TCliObserver(TJobFlags& flags, TProgressLine& progress)
    : flags_(flags), progress_(progress) {}

void TCliObserver::ModeChosen(TLockMode, const std::string& inputPath) {
    inputPath_ = inputPath;
}

void TCliObserver::InputOpened(std::int64_t) {}

void TCliObserver::OutputNamed(const std::string& outputPath) {
    outputPath_ = outputPath;
}

void TCliObserver::SetupDone() {}

void TCliObserver::LoopStarting(std::int64_t inputBlocks) {
    progress_.Start(inputPath_, inputBlocks);
}

void TCliObserver::BlockProgress(std::int64_t blocksWritten) {
    blocksWritten_ = blocksWritten;
}

// Runs once per block: a flag test and a counter, no system call.
void TCliObserver::ProcessEvents() {
    if (StopRequested()) {
        flags_.Running = false;
        flags_.Halted = true;
    }
    progress_.Tick(blocksWritten_);
}

void TCliObserver::JobEnded(bool halted, TLockMode) {
    if (halted) {
        progress_.Finish();
        return;
    }
    // The last figure reported is taken before the last block is written.
    progress_.Complete(blocksWritten_ + 1);
}

} // namespace cofferly
