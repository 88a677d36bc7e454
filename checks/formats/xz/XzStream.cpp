/*
 * Finds a stream's start by going backwards from its footer and then checks its blocks going
 * forwards. The footer gives the index's size, the sum of the index's records gives the distance
 * to the stream header, and a second walk matches each record with its block header. Offsets are
 * trusted for the next read only after the bounds and check values before them hold.
 */
#include "XzStream.h"

#include "XzFormat.h"
#include "XzIndex.h"
#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/OutputBytes.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::int64_t CrcSize = 4;
constexpr std::uint8_t ReservedBlockFlags = 0x3C;
constexpr std::uint8_t CompressedSizeGiven = 0x40;
constexpr std::uint8_t UncompressedSizeGiven = 0x80;

// The block header at start agrees with its record: its CRC32, its reserved flags, and the sizes
// it gives; the block's padding is zero.
bool BlockHolds(TFinishedOutput& output, std::int64_t start, const TXzRecord& record,
                std::int64_t checkSize) {
    const std::vector<std::uint8_t> sizeByte = BytesAt(output, start, 1);
    // A zero here marks an index, not a block header.
    if (sizeByte.empty() || sizeByte[0] == 0)
        return false;
    // The size byte counts four-byte units less one: 2 stands for a header of 12 bytes.
    const std::size_t headSize = (std::size_t{sizeByte[0]} + 1) * 4;
    const std::vector<std::uint8_t> head = BytesAt(output, start, headSize);
    const std::size_t covered = headSize - CrcSize;
    // The length is compared first, as the CRC32 is read from the header's last four bytes.
    // Unpadded counts header, compressed data and check value, so it must exceed the first and
    // last together.
    if (head.size() != headSize ||
        Crc32Of(std::span(head).first(covered)) != LittleEndian32(head, covered) ||
        (head[1] & ReservedBlockFlags) != 0 ||
        record.Unpadded <= headSize + static_cast<std::uint64_t>(checkSize))
        return false;
    // The optional sizes follow the size byte and the flags, compressed before uncompressed, so
    // both reads share this position.
    std::size_t at = 2;
    const auto next = [&] { return at < covered ? head[at++] : -1; };
    if ((head[1] & CompressedSizeGiven) != 0) {
        const std::optional<std::uint64_t> compressed = ReadXzNumber(next);
        if (!compressed ||
            headSize + *compressed + static_cast<std::uint64_t>(checkSize) != record.Unpadded)
            return false;
    }
    // A number that cannot be read is an empty optional, which differs from any record's size and
    // fails too.
    if ((head[1] & UncompressedSizeGiven) != 0 && ReadXzNumber(next) != record.Uncompressed)
        return false;
    const auto padding = static_cast<std::size_t>(XzAligned(record.Unpadded) - record.Unpadded);
    // Padding stands between the compressed data and the check value. With start 12, Unpadded 41
    // and a 4-byte check, it is the 3 bytes at 49, and the block ends at 56.
    const std::vector<std::uint8_t> pad =
        BytesAt(output, start + static_cast<std::int64_t>(record.Unpadded) - checkSize, padding);
    return pad.size() == padding &&
           std::all_of(pad.begin(), pad.end(), [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

std::optional<std::int64_t> XzStreamStart(TFinishedOutput& output, std::int64_t footerEnd) {
    const auto footerSize = static_cast<std::int64_t>(XzFooterSize);
    const std::int64_t indexEnd = footerEnd - footerSize;
    if (indexEnd < 0)
        return std::nullopt;
    const std::vector<std::uint8_t> footer = BytesAt(output, indexEnd, XzFooterSize);
    if (!XzFooterHolds(footer))
        return std::nullopt;
    const std::int64_t indexSize = (std::int64_t{LittleEndian32(footer, 4)} + 1) * 4;
    const std::int64_t indexStart = indexEnd - indexSize;
    const std::int64_t room = indexStart - static_cast<std::int64_t>(XzHeadSize);
    if (room < 0 || !XzIndexCrcHolds(output, indexStart, indexEnd))
        return std::nullopt;
    std::uint64_t blocks = 0;
    // Stopping at the first sum past room keeps blocks from wrapping and the start below from
    // going negative.
    const bool listed = WalkXzIndex(output, indexStart, indexEnd, [&](const TXzRecord& record) {
        blocks += XzAligned(record.Unpadded);
        return record.Unpadded <= static_cast<std::uint64_t>(room) &&
               blocks <= static_cast<std::uint64_t>(room);
    });
    if (!listed)
        return std::nullopt;
    // With a footer ending at 68 and an index of 8 bytes, room is 68 - 12 - 8 - 12 = 36; blocks of
    // 36 bytes put the start at 0.
    const std::int64_t start = room - static_cast<std::int64_t>(blocks);
    const std::vector<std::uint8_t> head = BytesAt(output, start, XzHeadSize);
    if (!XzHeadHolds(head) || !std::equal(head.begin() + 6, head.begin() + 8, footer.begin() + 8))
        return std::nullopt;
    const std::int64_t checkSize = XzCheckSize(footer[9]);
    std::int64_t block = start + static_cast<std::int64_t>(XzHeadSize);
    // The blocks need a second walk because the first one's position is known only once all sizes
    // are added up.
    const bool whole = WalkXzIndex(output, indexStart, indexEnd, [&](const TXzRecord& record) {
        const bool holds = BlockHolds(output, block, record, checkSize);
        block += static_cast<std::int64_t>(XzAligned(record.Unpadded));
        return holds;
    });
    return whole ? std::optional(start) : std::nullopt;
}

} // namespace cofferly
