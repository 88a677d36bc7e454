/*
 * Moves a window of bytes forward over one stretch of an output, reading the output only when a
 * request falls outside what the window holds.
 */
#include "ChunkReader.h"

#include <algorithm>

namespace cofferly {

TChunkReader::TChunkReader(TFinishedOutput& output, std::int64_t begin, std::int64_t end)
    : output_(output), end_(end),
      capacity_(
          std::min(Capacity, static_cast<std::size_t>(std::max<std::int64_t>(0, end - begin)))),
      buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity_)), bufferOffset_(begin) {}

std::span<const std::uint8_t> TChunkReader::Refill(std::int64_t offset, std::size_t length) {
    // The offset test comes first: past end_ the difference would be negative, and its cast a huge
    // length that passes.
    if (offset > end_ || length > static_cast<std::uint64_t>(end_ - offset) || length > capacity_)
        return {};
    bufferOffset_ = offset;
    const auto count = std::min(capacity_, static_cast<std::size_t>(end_ - offset));
    filled_ = output_.ReadAt(offset, std::span(buffer_.get(), count));
    if (filled_ < length)
        return {};
    return {buffer_.get(), length};
}

} // namespace cofferly
