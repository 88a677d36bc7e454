#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <memory>
#include <span>

namespace cofferly {

// Reads a stretch of an output front to back through one large buffer, so that walking many
// small records costs a read per megabyte rather than one per record.
class TChunkReader {
public:
    // The stretch [begin, end) of output.
    TChunkReader(TFinishedOutput& output, std::int64_t begin, std::int64_t end);

    // The bytes [offset, offset + length), valid until the next call; empty when they reach past
    // the stretch's end or the output's. Each call's offset is at least the previous call's.
    std::span<const std::uint8_t> Bytes(std::int64_t offset, std::size_t length);

private:
    static constexpr std::size_t Capacity = std::size_t{1} << 20;

    TFinishedOutput& output_;
    std::int64_t end_;
    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::int64_t bufferOffset_ = 0;
    std::size_t filled_ = 0;
};

} // namespace cofferly
