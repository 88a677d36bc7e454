#pragma once

#include "JobObserver.h"

namespace cofferly {

// An observer for callers that show nothing of a job: it ignores every report and never stops it.
class TSilentObserver final : public TJobObserver {
public:
    void ModeChosen(TLockMode, const std::string&) override {}
    void InputOpened(std::int64_t) override {}
    void OutputNamed(const std::string&) override {}
    void SetupDone() override {}
    void LoopStarting(std::int64_t) override {}
    void BlockProgress(std::int64_t) override {}
    void ProcessEvents() override {}
    void JobEnded(bool, TLockMode) override {}
};

} // namespace cofferly
