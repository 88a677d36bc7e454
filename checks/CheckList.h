#pragma once

#include "engine/OutputCheck.h"

#include <utility>
#include <vector>

namespace cofferly {

// Several checks handed to a job as one: each looks at the output in turn, after the cuts of
// those before it. The first to refuse the output ends the check.
class TCheckList final : public TOutputCheck {
public:
    explicit TCheckList(std::vector<TOutputCheck*> checks) : checks_(std::move(checks)) {}

    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override {
        for (TOutputCheck* check : checks_)
            check->Check(output, outputPath, mode, keyBlock);
    }

private:
    std::vector<TOutputCheck*> checks_;
};

} // namespace cofferly
