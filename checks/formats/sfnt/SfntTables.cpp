/*
 * Turns sfnt table directories into a verdict on where their font or collection ends.
 * ReadTableDirectory appends the records it has checked to the caller's list, so several fonts can
 * be gathered before one call to JudgeTables, which drops repeated records, refuses overlaps,
 * compares checksums and takes the furthest end. Tables are summed in pieces, so a long one is not
 * held in memory whole.
 */
#include "SfntTables.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::size_t OffsetTableSize = 12;
constexpr std::size_t TableRecordSize = 16;
// More tables than any font has; the count is 16 bits, and the magic holds its high byte at 0.
constexpr std::size_t MaxTables = 255;
constexpr std::int64_t ReadPiece = 64 * 1024;
// Where the head table keeps the adjustment that makes the whole font's checksum a constant.
constexpr std::int64_t HeadAdjustment = 8;
// The sum of a table's bytes in the output.
std::uint32_t TableChecksum(TFinishedOutput& output, const TSfntTable& table) {
    TTableChecksum sum(table.Tag);
    for (std::int64_t at = 0; at < table.Length; at += ReadPiece)
        sum.Add(BytesAt(output, table.Offset + at,
                        static_cast<std::size_t>(std::min(ReadPiece, table.Length - at))));
    return sum.Value();
}

// The tables sorted by offset with each shared one kept once, or nothing when two overlap.
std::optional<std::vector<TSfntTable>> Apart(std::vector<TSfntTable> tables) {
    // Length breaks ties so that an empty table comes before a filled one at the same offset: with
    // lengths 0 and 40 at offset 100, the first ends at 100 and the two do not overlap.
    std::sort(tables.begin(), tables.end(), [](const TSfntTable& a, const TSfntTable& b) {
        return a.Offset != b.Offset ? a.Offset < b.Offset : a.Length < b.Length;
    });
    // Records that name the same bytes but different checksums are not the same, so both stay and,
    // unless empty, count as an overlap.
    const auto same = [](const TSfntTable& a, const TSfntTable& b) {
        return a.Offset == b.Offset && a.Length == b.Length && a.Checksum == b.Checksum;
    };
    tables.erase(std::unique(tables.begin(), tables.end(), same), tables.end());
    // Comparing neighbours is enough: in offset order, a table that starts at or behind the
    // previous end also clears those before it.
    for (std::size_t i = 1; i < tables.size(); ++i)
        if (tables[i].Offset < tables[i - 1].End())
            return std::nullopt;
    return tables;
}

} // namespace

void TTableChecksum::Add(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        // The count runs on from piece to piece, so bytes 8 to 11 of the head table are found
        // wherever the pieces are cut.
        const bool adjustment = head_ && count_ >= HeadAdjustment && count_ < HeadAdjustment + 4;
        word_ = word_ << 8 | (adjustment ? 0 : b);
        if (++count_ % 4 == 0) {
            sum_ += word_;
            word_ = 0;
        }
    }
}

std::uint32_t TTableChecksum::Value() const {
    // Six bytes 00 01 00 00 AB CD leave AB CD in the open word; 2 are missing, so it is shifted by
    // 16 bits and the sum is 0x00010000 + 0xABCD0000 = 0xABCE0000. After a whole word the open one
    // is 0 and adds nothing.
    const auto missing = static_cast<int>((4 - count_ % 4) % 4);
    return sum_ + (word_ << (8 * missing));
}

std::int64_t TableDirectoryEnd(TFinishedOutput& output, std::int64_t at) {
    const std::vector<std::uint8_t> head = BytesAt(output, at, OffsetTableSize);
    // A header cut short counts as no tables here; ReadTableDirectory is what reports it. Ten
    // tables at offset 0 give 12 + 10 * 16 = 172.
    const std::size_t count =
        head.size() == OffsetTableSize ? BigEndian16(std::span(head).subspan(4)) : 0;
    return at + static_cast<std::int64_t>(OffsetTableSize + count * TableRecordSize);
}

std::optional<TFormatEnd> ReadTableDirectory(TFinishedOutput& output, std::int64_t at,
                                             std::int64_t firstTable,
                                             std::vector<TSfntTable>& tables) {
    const std::vector<std::uint8_t> head = BytesAt(output, at, OffsetTableSize);
    if (head.size() != OffsetTableSize)
        return TFormatEnd::Broken("table directory", bkOnePlace);
    const std::size_t count = BigEndian16(std::span(head).subspan(4));
    if (count == 0 || count > MaxTables)
        return TFormatEnd::Broken("table count", bkOnePlace);
    const std::vector<std::uint8_t> directory =
        BytesAt(output, at + static_cast<std::int64_t>(OffsetTableSize), count * TableRecordSize);
    if (directory.size() != count * TableRecordSize)
        return TFormatEnd::Broken("table directory", bkOnePlace);
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = std::span(directory).subspan(i * TableRecordSize);
        const TSfntTable table{BigEndian32(record), BigEndian32(record.subspan(4)),
                               BigEndian32(record.subspan(8)), BigEndian32(record.subspan(12))};
        // Offset and length are 32-bit values held in 64 bits, so their sum cannot overflow before
        // it is compared with the size.
        if (table.Offset < firstTable || table.End() > output.Size())
            return TFormatEnd::Broken("table offset or length", bkOnePlace);
        tables.push_back(table);
    }
    return std::nullopt;
}

TFormatEnd JudgeTables(TFinishedOutput& output, std::vector<TSfntTable> tables,
                       std::int64_t atLeast) {
    const std::optional<std::vector<TSfntTable>> apart = Apart(std::move(tables));
    if (!apart)
        return TFormatEnd::Broken("tables overlap", bkOnePlace);
    const auto disagreeing = std::count_if(apart->begin(), apart->end(), [&](const TSfntTable& t) {
        return TableChecksum(output, t) != t.Checksum;
    });
    // When a single distinct table is left, its mismatch is already the whole font's and counts as
    // broken; beside other tables that agree, one mismatch passes.
    if (disagreeing >= 2 || disagreeing == static_cast<std::ptrdiff_t>(apart->size()))
        return TFormatEnd::Broken("table checksums", bkCheckValue);
    std::int64_t end = 0;
    for (const TSfntTable& table : *apart)
        end = std::max(end, table.End());
    if (atLeast > end)
        return TFormatEnd::Ends(atLeast);
    // The zeros that pad the last table to a whole word are the font's: no lock string holds a
    // NUL, so they cannot be fill.
    const std::vector<std::uint8_t> padding =
        BytesAt(output, end, static_cast<std::size_t>((4 - end % 4) % 4));
    // An end of 1001 has up to 3 padding bytes: 00 00 41 moves it to 1003, since the count stops
    // at the first byte that is not zero. An end on a multiple of 4 stays as it is.
    const auto zeros =
        std::find_if(padding.begin(), padding.end(), [](std::uint8_t b) { return b != 0; });
    return TFormatEnd::Ends(end + (zeros - padding.begin()));
}

} // namespace cofferly
