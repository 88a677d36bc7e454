#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <memory>
#include <span>

namespace cofferly {

// Reads a stretch of an output front to back through one large buffer, so that walking many
// small records costs a read per 256 KiB rather than one per record. The buffer holds the largest
// central header (46 bytes and three fields of up to 65535).
class TChunkReader {
public:
    // The stretch [begin, end) of output.
    TChunkReader(TFinishedOutput& output, std::int64_t begin, std::int64_t end);

    // The bytes [offset, offset + length), valid until the next call; empty when they reach past
    // the stretch's end or the output's. Each call's offset is at least the previous call's.
    std::span<const std::uint8_t> Bytes(std::int64_t offset, std::size_t length) {
        const std::int64_t at = offset - bufferOffset_;
        if (at >= 0 && length <= filled_ && static_cast<std::size_t>(at) <= filled_ - length)
            return {buffer_.get() + at, length};
        return Refill(offset, length);
    }

private:
    std::span<const std::uint8_t> Refill(std::int64_t offset, std::size_t length);

    static constexpr std::size_t Capacity = std::size_t{256} << 10;

    TFinishedOutput& output_;
    std::int64_t end_;
    std::size_t capacity_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::int64_t bufferOffset_ = 0;
    std::size_t filled_ = 0;
};

} // namespace cofferly
