#pragma once

#include "ProgressLine.h"
#include "engine/JobObserver.h"

#include <cstdint>
#include <string>

namespace cofferly {

// Follows one job for the command line: turns a stop signal into Stop, feeds the progress line
// and keeps the output path for the closing message.
class TCliObserver final : public TJobObserver {
public:
    TCliObserver(TJobFlags& flags, TProgressLine& progress);

    const std::string& OutputPath() const { return outputPath_; }

    void ModeChosen(TLockMode mode, const std::string& inputPath) override;
    void InputOpened(std::int64_t inputBlocks) override;
    void OutputNamed(const std::string& outputPath) override;
    void SetupDone() override;
    void LoopStarting(std::int64_t inputBlocks) override;
    void BlockProgress(std::int64_t blocksWritten) override;
    void ProcessEvents() override;
    void JobEnded(bool halted, TLockMode mode) override;

private:
    TJobFlags& flags_;
    TProgressLine& progress_;
    std::string inputPath_;
    std::string outputPath_;
    std::int64_t blocksWritten_ = 0;
};

} // namespace cofferly
