#pragma once

#include "engine/FileLayer.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace cofferly {

// A stretch of an output seen as an output of its own, for a reader of a kind that holds whole
// files of another kind (an icon's PNG images, the font inside an embedded OpenType file): offsets
// count from the stretch's start, and it ends where the stretch or the output does. It is read
// only; cutting it does nothing.
class TOutputStretch final : public TFinishedOutput {
public:
    TOutputStretch(TFinishedOutput& output, std::int64_t offset, std::int64_t size)
        : output_(output), offset_(offset),
          size_(std::clamp<std::int64_t>(output.Size() - offset, 0, size)) {}

    std::int64_t Size() override { return size_; }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (offset < 0 || offset >= size_)
            return 0;
        const auto count = static_cast<std::size_t>(
            std::min<std::int64_t>(static_cast<std::int64_t>(into.size()), size_ - offset));
        return output_.ReadAt(offset_ + offset, into.first(count));
    }
    void CutTo(std::int64_t) override {}

private:
    TFinishedOutput& output_;
    std::int64_t offset_;
    std::int64_t size_;
};

} // namespace cofferly
