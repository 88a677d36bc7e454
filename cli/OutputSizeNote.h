#pragma once

#include "engine/OutputCheck.h"

#include <cstdint>
#include <string>

namespace cofferly {

// Hands a job's finished output to a check, if there is one, and notes the size it has after
// that check: what is put in place, since a check may cut it.
class TOutputSizeNote final : public TOutputCheck {
public:
    explicit TOutputSizeNote(TOutputCheck* check) : check_(check) {}

    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override {
        if (check_ != nullptr)
            check_->Check(output, outputPath, mode, keyBlock);
        size_ = output.Size();
    }

    // The output's size as it is put in place, once the job has checked it.
    std::int64_t Size() const { return size_; }

private:
    TOutputCheck* check_;
    std::int64_t size_ = 0;
};

} // namespace cofferly
