/*
 * Turns the callbacks of a job into lines of text appended to a journal that the caller owns, so
 * that a test can compare the whole order of events with a list of strings. The journal is held by
 * reference and must outlive the observer. Actions registered beforehand by block number run from
 * within ProcessEvents, which lets a test change flags or look at files in the middle of a job.
 */
#include "RecordingObserver.h"

namespace cofferly {

TRecordingObserver::TRecordingObserver(std::vector<std::string>& journal) : journal_(journal) {}

void TRecordingObserver::AtBlock(std::int64_t block, std::function<void()> action) {
    // A second action for the same block replaces the first.
    actions_[block] = std::move(action);
}

void TRecordingObserver::CountBlocksOnly() {
    countBlocksOnly_ = true;
}

void TRecordingObserver::ModeChosen(TLockMode mode, const std::string& inputPath) {
    journal_.push_back("ModeChosen(" + ModeName(mode) + ", " + inputPath + ")");
}

void TRecordingObserver::InputOpened(std::int64_t inputBlocks) {
    journal_.push_back("InputOpened(" + std::to_string(inputBlocks) + ")");
}

void TRecordingObserver::OutputNamed(const std::string& outputPath) {
    journal_.push_back("OutputNamed(" + outputPath + ")");
}

void TRecordingObserver::SetupDone() {
    journal_.push_back("SetupDone");
}

void TRecordingObserver::LoopStarting(std::int64_t inputBlocks) {
    journal_.push_back("LoopStarting(" + std::to_string(inputBlocks) + ")");
}

void TRecordingObserver::BlockProgress(std::int64_t blocksWritten) {
    ++blockProgressCalls_;
    lastBlockProgress_ = blocksWritten;
    if (!countBlocksOnly_)
        journal_.push_back("BlockProgress(" + std::to_string(blocksWritten) + ")");
}

void TRecordingObserver::ProcessEvents() {
    if (!countBlocksOnly_)
        journal_.push_back("ProcessEvents");
    // The counter goes up on every call, journalled or not, and the lookup uses its value from
    // before the increment: the first call finds the action for block 0, the second that for block
    // 1.
    const auto action = actions_.find(processEventsCalls_++);
    if (action != actions_.end())
        action->second();
}

void TRecordingObserver::JobEnded(bool halted, TLockMode mode) {
    journal_.push_back(std::string("JobEnded(") + (halted ? "true" : "false") + ", " +
                       ModeName(mode) + ")");
}

std::string ModeName(TLockMode mode) {
    return mode == lmLock ? "lmLock" : "lmUnlock";
}

void Stop(TJobFlags& flags) {
    flags.Running = false;
    flags.Halted = true;
}

} // namespace cofferly
