#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cofferly {

// Bytes of an output read through a window of 64 KiB that moves to wherever it is asked for
// bytes it does not hold: many small reads close together cost one read of the output.
class TReadWindow {
public:
    explicit TReadWindow(TFinishedOutput& output) : output_(output) {}

    // Up to count bytes at offset, fewer only where the output ends; valid until the next call.
    std::span<const std::uint8_t> At(std::int64_t offset, std::size_t count);

private:
    TFinishedOutput& output_;
    std::int64_t start_ = 0;
    std::vector<std::uint8_t> bytes_;
};

} // namespace cofferly
