/*
 * Measures runs of zero bytes on either side of an offset, holding one piece of up to 64 KiB at a
 * time, so a run may span many pieces.
 */
#include "ZeroRun.h"

#include "checks/OutputBytes.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;

} // namespace

std::int64_t ZerosBefore(TFinishedOutput& output, std::int64_t offset) {
    std::int64_t start = offset;
    while (start > 0) {
        const std::int64_t from = std::max<std::int64_t>(0, start - ReadPiece);
        const std::vector<std::uint8_t> piece =
            BytesAt(output, from, static_cast<std::size_t>(start - from));
        const auto nonZero =
            std::find_if(piece.rbegin(), piece.rend(), [](std::uint8_t byte) { return byte != 0; });
        // The reverse distance counts the zeros at the piece's end: for 5 0 0 it is 2.
        start -= nonZero - piece.rbegin();
        if (nonZero != piece.rend() || piece.empty())
            break;
    }
    return offset - start;
}

std::int64_t ZerosFrom(TFinishedOutput& output, std::int64_t offset) {
    std::int64_t end = offset;
    for (;;) {
        const std::vector<std::uint8_t> piece =
            BytesAt(output, end, static_cast<std::size_t>(ReadPiece));
        const auto nonZero =
            std::find_if(piece.begin(), piece.end(), [](std::uint8_t byte) { return byte != 0; });
        end += nonZero - piece.begin();
        // At the output's end the piece is empty and nonZero equals end(), so only the empty test
        // stops the loop there.
        if (nonZero != piece.end() || piece.empty())
            return end - offset;
    }
}

} // namespace cofferly
