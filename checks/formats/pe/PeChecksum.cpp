/*
 * Sums a file piece by piece into a PE checksum, so that a large image is never held in memory
 * whole.
 */
#include "PeChecksum.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <vector>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;

std::uint32_t Fold(std::uint64_t sum) {
    // One pass can leave a new carry: 0x1FFFF becomes 0x10000, then 1.
    while (sum > 0xFFFF)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint32_t>(sum);
}

} // namespace

std::uint32_t PeChecksumOf(TFinishedOutput& output, std::int64_t length, std::int64_t checksumAt) {
    std::uint64_t sum = 0;
    for (std::int64_t at = 0; at < length; at += ReadPiece) {
        std::vector<std::uint8_t> piece =
            BytesAt(output, at, static_cast<std::size_t>(std::min(ReadPiece, length - at)));
        // Tested byte by byte, since the field may straddle two pieces.
        for (std::int64_t i = checksumAt; i < checksumAt + 4; ++i)
            if (i >= at && i - at < static_cast<std::int64_t>(piece.size()))
                piece[static_cast<std::size_t>(i - at)] = 0;
        // ReadPiece is even, so only a last or short piece gets a zero byte to complete its word.
        piece.resize((piece.size() + 1) / 2 * 2, 0);
        for (std::size_t word = 0; word < piece.size(); word += 2)
            sum += LittleEndian16(piece, word);
        sum = Fold(sum);
    }
    return static_cast<std::uint32_t>(Fold(sum) + length);
}

} // namespace cofferly
