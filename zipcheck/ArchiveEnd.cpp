/*
 * Finds candidate ends of an archive by loading the output's tail once, measuring how much of it
 * could be fill, and scanning it forward for end records. A candidate must reach at least to the
 * fill and no further than the output's end. Offsets are positions in the whole output throughout,
 * not in the tail.
 */
#include "ArchiveEnd.h"

#include "EndRecord.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

constexpr auto RecordSize = static_cast<std::int64_t>(EndRecordSize);
constexpr std::int64_t CommentLengthAt = 20;
constexpr std::int64_t MaxCommentLength = 0xFFFF;
// The fill is shorter than a block, and the record with its comment lies before it.
constexpr auto MaxTailSize = RecordSize + MaxCommentLength + static_cast<std::int64_t>(BlockSize);

struct TTail {
    std::int64_t Offset = 0;
    std::vector<std::uint8_t> Bytes;

    std::int64_t End() const { return Offset + static_cast<std::int64_t>(Bytes.size()); }
    // Unchecked: offset must lie in [Offset, End()).
    std::uint8_t At(std::int64_t offset) const {
        return Bytes[static_cast<std::size_t>(offset - Offset)];
    }
};

TTail ReadTail(TFinishedOutput& output) {
    const std::int64_t size = output.Size();
    TTail tail;
    tail.Offset = size - std::min(size, MaxTailSize);
    tail.Bytes.resize(static_cast<std::size_t>(size - tail.Offset));
    // Shrinks to the bytes really read, so that End() never covers unread ones.
    tail.Bytes.resize(output.ReadAt(tail.Offset, tail.Bytes));
    return tail;
}

// The first offset from which the tail to its end is fill, no further back than a block.
std::int64_t FillStart(const TTail& tail, const TKeyBlock& keyBlock) {
    const std::int64_t limit =
        std::max(tail.Offset, tail.End() - static_cast<std::int64_t>(BlockSize) + 1);
    std::int64_t start = tail.End();
    // Archive bytes that happen to equal the key block's are counted as fill too, so the result
    // may lie before the true end, never behind the fill's start.
    while (start > limit &&
           tail.At(start - 1) == keyBlock[static_cast<std::size_t>(start - 1) % BlockSize])
        --start;
    return start;
}

bool EndRecordAt(const TTail& tail, std::int64_t offset) {
    for (std::size_t i = 0; i < EndRecordSignature.size(); ++i)
        if (tail.At(offset + static_cast<std::int64_t>(i)) != EndRecordSignature[i])
            return false;
    return true;
}

std::int64_t CommentLengthOf(const TTail& tail, std::int64_t record) {
    // Little-endian: bytes 0x05, 0x01 give 5 + 256 = 261.
    return tail.At(record + CommentLengthAt) | tail.At(record + CommentLengthAt + 1) << 8;
}

} // namespace

std::vector<std::int64_t> PossibleArchiveEnds(TFinishedOutput& output, const TKeyBlock& keyBlock) {
    const TTail tail = ReadTail(output);
    const std::int64_t fillStart = FillStart(tail, keyBlock);
    std::vector<std::int64_t> ends;
    for (std::int64_t record = tail.Offset; record + RecordSize <= tail.End(); ++record) {
        if (!EndRecordAt(tail, record))
            continue;
        const std::int64_t end = record + RecordSize + CommentLengthOf(tail, record);
        // An end behind fillStart is allowed because the fill may seem to start too early.
        // EndRecordInPlace comes after the range tests, as it reads the output again.
        if (end >= fillStart && end <= tail.End() && EndRecordInPlace(output, record) &&
            std::find(ends.begin(), ends.end(), end) == ends.end())
            ends.push_back(end);
    }
    return ends;
}

} // namespace cofferly
