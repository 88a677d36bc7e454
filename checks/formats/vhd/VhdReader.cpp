/*
 * Finds where a dynamic or differencing VHD ends by following its own pointers: the footer copy at
 * offset 0 leads to the dynamic header, the header to the block allocation table, and the table to
 * the blocks. The checksums of footer and header are compared before the offsets in them are
 * followed. A header or table that reaches into the fill leaves the end unsettled at the output's
 * size; the end is settled where the footer stands again behind the furthest block.
 */
#include "VhdReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::int64_t SectorSize = 512;
constexpr std::int64_t FooterSize = 512;
constexpr std::int64_t HeaderSize = 1024;
constexpr std::size_t FooterChecksumAt = 64;
constexpr std::size_t HeaderChecksumAt = 36;
constexpr std::string_view HeaderCookie = "cxsparse";
constexpr std::uint32_t DynamicDisk = 3;
constexpr std::uint32_t DifferencingDisk = 4;
constexpr std::uint32_t Unallocated = 0xFFFFFFFF;
// Room for what a disk keeps besides its blocks: the parent locators' data of a differencing
// disk, placed by its writer anywhere behind the headers.
// Table entries read at a time.
constexpr std::int64_t TablePiece = 16 * 1024;
constexpr std::int64_t LocatorRoom = std::int64_t{1} << 20;

// The one's complement of the sum of bytes, leaving out the checksum's own four bytes.
std::uint32_t Checksum(std::span<const std::uint8_t> bytes, std::size_t checksumAt) {
    // Everything is summed first and the stored checksum's four bytes are taken off again below.
    // The sum cannot overflow for the sizes used here: 1024 bytes of 255 make 261120.
    std::uint32_t sum = std::accumulate(bytes.begin(), bytes.end(), std::uint32_t{0});
    for (std::size_t i = 0; i < 4; ++i)
        sum -= bytes[checksumAt + i];
    return ~sum;
}

std::int64_t RoundedToSectors(std::int64_t bytes) {
    // Rounds up: 1 gives 512, 512 stays 512 and 513 gives 1024.
    return (bytes + SectorSize - 1) / SectorSize * SectorSize;
}

} // namespace

TFormatEnd TVhdReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> footer = BytesAt(output, 0, FooterSize);
    if (!HoldsMagic(VhdMagic, footer))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    // The cookie matched but the output stops within the footer, so its checksum cannot be
    // computed and the end stays open.
    if (static_cast<std::int64_t>(footer.size()) < FooterSize)
        return unsettled;
    if (Checksum(footer, FooterChecksumAt) != BigEndian32(footer, FooterChecksumAt))
        return TFormatEnd::Broken("footer checksum", bkCheckValue);
    const std::uint32_t diskType = BigEndian32(footer, 60);
    if (diskType != DynamicDisk && diskType != DifferencingDisk)
        return TFormatEnd::Broken("disk type", bkOnePlace);
    const std::uint64_t dataOffset = BigEndian64(footer, 16);
    // Compared unsigned, before the cast: a value with its top bit set is refused here and cannot
    // become a negative position.
    if (dataOffset < static_cast<std::uint64_t>(FooterSize) ||
        dataOffset > static_cast<std::uint64_t>(output.Size()))
        return TFormatEnd::Broken("data offset", bkOnePlace);
    const auto headerAt = static_cast<std::int64_t>(dataOffset);
    if (headerAt + HeaderSize > read.FillStart)
        return unsettled;
    const std::vector<std::uint8_t> header = BytesAt(output, headerAt, HeaderSize);
    if (!HoldsBytes(header, 0, HeaderCookie))
        return TFormatEnd::Broken("dynamic header cookie", bkMagic);
    if (Checksum(header, HeaderChecksumAt) != BigEndian32(header, HeaderChecksumAt))
        return TFormatEnd::Broken("dynamic header checksum", bkCheckValue);
    const std::uint64_t tableAt = BigEndian64(header, 16);
    const std::int64_t entries = BigEndian32(header, 28);
    const std::int64_t blockSize = BigEndian32(header, 32);
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 6144 & 6143
    // is 4096.
    if (blockSize < SectorSize || (blockSize & (blockSize - 1)) != 0)
        return TFormatEnd::Broken("block size", bkOnePlace);
    if (tableAt > static_cast<std::uint64_t>(output.Size()))
        return TFormatEnd::Broken("table offset", bkOnePlace);
    // The table fills whole sectors: 200 entries take 800 bytes and so end 1024 bytes behind
    // tableAt.
    const std::int64_t tableEnd =
        static_cast<std::int64_t>(tableAt) + RoundedToSectors(entries * 4);
    if (tableEnd > read.FillStart)
        return unsettled;
    // Each block is its sector bitmap, a bit for each sector, and its data.
    const std::int64_t blockSpan = RoundedToSectors(blockSize / SectorSize / 8) + blockSize;
    // The furthest a block may end if every entry has one. With blocks of 2 MiB, the bitmap for
    // 4096 sectors takes 512 bytes, so a block spans 2097664 bytes.
    const std::int64_t room =
        std::max(tableEnd, headerAt + HeaderSize) + entries * blockSpan + LocatorRoom;
    std::int64_t furthest = std::max(tableEnd, headerAt + HeaderSize);
    for (std::int64_t piece = 0; piece < entries; piece += TablePiece) {
        const std::vector<std::uint8_t> table =
            BytesAt(output, static_cast<std::int64_t>(tableAt) + piece * 4,
                    static_cast<std::size_t>(std::min(TablePiece, entries - piece) * 4));
        for (std::size_t at = 0; at + 4 <= table.size(); at += 4) {
            const std::uint32_t sector = BigEndian32(table, at);
            if (sector == Unallocated)
                continue;
            const std::int64_t blockEnd = std::int64_t{sector} * SectorSize + blockSpan;
            if (blockEnd > room)
                return TFormatEnd::Broken("block allocation table", bkOnePlace);
            // Blocks need not stand in the order of their entries, so the maximum counts, not the
            // last entry.
            furthest = std::max(furthest, blockEnd);
        }
    }
    const std::vector<std::uint8_t> last = BytesAt(output, furthest, FooterSize);
    // Where the output stops early, last is shorter than the footer; given both ends, the
    // comparison finds them unequal and does not read past it.
    if (!std::equal(footer.begin(), footer.end(), last.begin(), last.end()))
        return unsettled;
    return TFormatEnd::Ends(furthest + FooterSize);
}

} // namespace cofferly
