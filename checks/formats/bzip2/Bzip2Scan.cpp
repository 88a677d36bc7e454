#include "Bzip2Scan.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

constexpr std::uint64_t BlockMagic = 0x314159265359;
constexpr std::uint64_t EndMagic = 0x177245385090;
constexpr int MagicBits = 48;
constexpr std::uint64_t MagicMask = (std::uint64_t{1} << MagicBits) - 1;
// The end-of-stream magic and the combined CRC behind it.
constexpr std::int64_t EndBits = MagicBits + 32;
constexpr std::size_t BlockSizeAt = Bzip2Magic[0].Bytes.size();
// The magic and the block size digit behind it.
constexpr std::size_t StreamHeadSize = BlockSizeAt + 1;
constexpr std::int64_t ReadPiece = 64 * 1024;

// The 64 bits from byte at on, the first byte's highest bit first; zeros past the bytes' end.
std::uint64_t BitsFrom(std::span<const std::uint8_t> bytes, std::size_t at) {
    const auto held = bytes.subspan(std::min(at, bytes.size()));
    if (held.size() >= 8)
        return BigEndian64(held);
    std::array<std::uint8_t, 8> padded{};
    std::copy(held.begin(), held.end(), padded.begin());
    return BigEndian64(padded);
}

} // namespace

bool StartsBzip2Stream(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= StreamHeadSize && HoldsMagic(Bzip2Magic, bytes) &&
           bytes[BlockSizeAt] >= '1' && bytes[BlockSizeAt] <= '9';
}

bool Bzip2HeadHolds(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < StreamHeadSize + MagicBits / 8)
        return false;
    const std::uint64_t magic = BitsFrom(bytes, StreamHeadSize) >> (64 - MagicBits);
    return magic == BlockMagic || magic == EndMagic;
}

std::int64_t LastBzip2StreamEnd(TFinishedOutput& output, std::int64_t from) {
    const std::int64_t size = output.Size();
    for (std::int64_t before = size; before > from;) {
        const std::int64_t start = std::max(from, before - ReadPiece);
        // The piece reaches seven bytes further, where a magic starting in it may end.
        const std::vector<std::uint8_t> piece =
            BytesAt(output, start, static_cast<std::size_t>(before - start + 7));
        for (std::int64_t byte = before - 1; byte >= start; --byte) {
            const std::uint64_t bits = BitsFrom(piece, static_cast<std::size_t>(byte - start));
            for (int shift = 7; shift >= 0; --shift) {
                const std::int64_t end = (byte * 8 + shift + EndBits + 7) / 8;
                if ((bits >> (64 - MagicBits - shift) & MagicMask) == EndMagic && end <= size)
                    return end;
            }
        }
        before = start;
    }
    return -1;
}

} // namespace cofferly
