#include "SfntReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t OffsetTableSize = 12;
constexpr std::size_t TableRecordSize = 16;
// More tables than any font has; the count is 16 bits, and the magic holds its high byte at 0.
constexpr std::size_t MaxTables = 255;
constexpr std::int64_t ReadPiece = 64 * 1024;
// Where the head table keeps the adjustment that makes the whole font's checksum a constant.
constexpr std::int64_t HeadAdjustment = 8;

struct TTable {
    std::uint32_t Tag = 0;
    std::uint32_t Checksum = 0;
    std::int64_t Offset = 0;
    std::int64_t Length = 0;

    std::int64_t End() const { return Offset + Length; }
};

constexpr std::uint32_t HeadTag = 0x68656164; // "head"

// The sum of the table's bytes as big-endian 32-bit words, padded with zeros to a whole word;
// the head table's checksum adjustment counts as zero.
std::uint32_t TableChecksum(TFinishedOutput& output, const TTable& table) {
    std::uint32_t sum = 0;
    for (std::int64_t at = 0; at < table.Length; at += ReadPiece) {
        std::vector<std::uint8_t> piece =
            BytesAt(output, table.Offset + at,
                    static_cast<std::size_t>(std::min<std::int64_t>(ReadPiece, table.Length - at)));
        if (table.Tag == HeadTag)
            for (std::int64_t i = HeadAdjustment; i < HeadAdjustment + 4; ++i)
                if (i >= at && i - at < static_cast<std::int64_t>(piece.size()))
                    piece[static_cast<std::size_t>(i - at)] = 0;
        piece.resize((piece.size() + 3) / 4 * 4, 0);
        for (std::size_t word = 0; word < piece.size(); word += 4)
            sum += BigEndian32(std::span(piece).subspan(word));
    }
    return sum;
}

// Whether the tables, sorted by offset, lie one after the other without overlapping.
bool Apart(std::vector<TTable> tables) {
    std::sort(tables.begin(), tables.end(),
              [](const TTable& a, const TTable& b) { return a.Offset < b.Offset; });
    for (std::size_t i = 1; i < tables.size(); ++i)
        if (tables[i].Offset < tables[i - 1].End())
            return false;
    return true;
}

} // namespace

TFormatEnd TSfntReader::Read(TFinishedOutput& output, const TFormatRead&) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, OffsetTableSize);
    if (!HoldsMagic(TrueTypeMagic, head) && !HoldsMagic(AppleTrueTypeMagic, head) &&
        !HoldsMagic(OpenTypeMagic, head))
        return TFormatEnd::Other();
    const std::size_t count = BigEndian16(std::span(head).subspan(4));
    if (count == 0 || count > MaxTables)
        return TFormatEnd::Broken("table count", bkOnePlace);
    const std::vector<std::uint8_t> directory =
        BytesAt(output, OffsetTableSize, count * TableRecordSize);
    if (directory.size() != count * TableRecordSize)
        return TFormatEnd::Broken("table directory", bkOnePlace);
    const std::int64_t directoryEnd = static_cast<std::int64_t>(OffsetTableSize + directory.size());
    std::vector<TTable> tables;
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = std::span(directory).subspan(i * TableRecordSize);
        const TTable table{BigEndian32(record), BigEndian32(record.subspan(4)),
                           BigEndian32(record.subspan(8)), BigEndian32(record.subspan(12))};
        if (table.Offset < directoryEnd || table.End() > output.Size())
            return TFormatEnd::Broken("table offset or length", bkOnePlace);
        tables.push_back(table);
    }
    if (!Apart(tables))
        return TFormatEnd::Broken("tables overlap", bkOnePlace);
    const auto disagreeing = std::count_if(tables.begin(), tables.end(), [&](const TTable& table) {
        return TableChecksum(output, table) != table.Checksum;
    });
    if (disagreeing >= 2 || disagreeing == static_cast<std::ptrdiff_t>(tables.size()))
        return TFormatEnd::Broken("table checksums", bkCheckValue);
    std::int64_t end = 0;
    for (const TTable& table : tables)
        end = std::max(end, table.End());
    // The zeros that pad the last table to a whole word are the font's: no lock string holds a
    // NUL, so they cannot be fill.
    const std::vector<std::uint8_t> padding =
        BytesAt(output, end, static_cast<std::size_t>((4 - end % 4) % 4));
    const auto zeros =
        std::find_if(padding.begin(), padding.end(), [](std::uint8_t b) { return b != 0; });
    return TFormatEnd::Ends(end + (zeros - padding.begin()));
}

} // namespace cofferly
