/*
 * Reads an output's end once and finds, by comparing it with the key block, where the bytes that
 * locking added begin.
 */
#include "OutputTail.h"

#include "checks/zip/ZipFormat.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::int64_t MaxCommentLength = 0xFFFF;
constexpr auto TailSize = static_cast<std::int64_t>(BlockSize + EndRecord::Size +
                                                    Zip64Locator::Size + Zip64EndRecord::Size) +
                          MaxCommentLength;

} // namespace

TOutputTail ReadTail(TFinishedOutput& output) {
    const std::int64_t size = output.Size();
    TOutputTail tail;
    tail.Offset = size - std::min(size, TailSize);
    tail.Bytes.resize(static_cast<std::size_t>(size - tail.Offset));
    tail.Bytes.resize(output.ReadAt(tail.Offset, tail.Bytes));
    return tail;
}

std::int64_t FillStart(const TOutputTail& tail, const TKeyBlock& keyBlock) {
    // Keeps the fill under one block: in an output of two blocks, start goes no lower than
    // BlockSize + 1.
    const std::int64_t limit =
        std::max(tail.Offset, tail.End() - static_cast<std::int64_t>(BlockSize) + 1);
    std::int64_t start = tail.End();
    // The key byte goes by the offset in the output, since the tail may begin inside a block.
    while (start > limit && tail.Bytes[static_cast<std::size_t>(start - 1 - tail.Offset)] ==
                                keyBlock[static_cast<std::size_t>(start - 1) % BlockSize])
        --start;
    return start;
}

bool IsWholeFill(const TOutputTail& tail, std::int64_t fillStart, const TKeyBlock& keyBlock) {
    // FillStart stops at 1 in an output of one block, so byte 0 is compared here.
    return tail.Offset == 0 && tail.End() == static_cast<std::int64_t>(BlockSize) &&
           fillStart == 1 && tail.Bytes[0] == keyBlock[0];
}

} // namespace cofferly
