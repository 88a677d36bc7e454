/*
 * Walks an output forward in pieces of 64 KiB: Next refills the buffer once the offset has passed
 * its end, and ReadInto goes through Next.
 */
#include "OutputCursor.h"

#include "OutputBytes.h"

namespace cofferly {
namespace {

constexpr std::size_t ReadPiece = 64 * 1024;

} // namespace

TOutputCursor::TOutputCursor(TFinishedOutput& output, std::int64_t offset)
    : output_(output), offset_(offset), bufferOffset_(offset) {}

int TOutputCursor::Next() {
    if (offset_ - bufferOffset_ >= static_cast<std::int64_t>(buffer_.size())) {
        bufferOffset_ = offset_;
        buffer_ = BytesAt(output_, offset_, ReadPiece);
        if (buffer_.empty())
            return -1;
    }
    return buffer_[static_cast<std::size_t>(offset_++ - bufferOffset_)];
}

bool TOutputCursor::ReadInto(std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes) {
        const int next = Next();
        if (next < 0)
            return false;
        byte = static_cast<std::uint8_t>(next);
    }
    return true;
}

bool TOutputCursor::Skip(std::int64_t count) {
    // Only the offset moves, and Next refills if it left the buffer; count must not be negative,
    // as Next checks only the buffer's far end.
    offset_ += count;
    return offset_ <= output_.Size();
}

} // namespace cofferly
