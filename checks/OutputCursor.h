#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cofferly {

// Reads an output byte by byte from an offset on, through a buffer of its own.
class TOutputCursor {
public:
    TOutputCursor(TFinishedOutput& output, std::int64_t offset);

    // The next byte, or -1 where the output ends.
    int Next();
    // Fills bytes with the bytes that follow; false when the output ends first.
    bool ReadInto(std::span<std::uint8_t> bytes);
    // Skips count bytes; false when the output ends first.
    bool Skip(std::int64_t count);
    // The offset of the byte Next gives next.
    std::int64_t Offset() const { return offset_; }

private:
    TFinishedOutput& output_;
    std::int64_t offset_;
    std::int64_t bufferOffset_;
    std::vector<std::uint8_t> buffer_;
};

} // namespace cofferly
