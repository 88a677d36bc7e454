/*
 * Decodes SQLite's record format: a header of varints, which gives its own size and then one
 * serial type for each column, followed by the columns' bytes. Columns checks this layout and
 * places each column. IsWellFormedRecord keeps only its verdict, and RecordInteger runs it again
 * before reading a value, so neither needs the other called first.
 */
#include "SqliteRecord.h"

#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t MaxVarintSize = 9;

// The bytes a column of serial type takes, or nothing for the reserved types 10 and 11.
std::optional<std::uint64_t> ColumnSize(std::uint64_t type) {
    constexpr std::uint64_t Sizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10)
        return Sizes[type];
    if (type < 12)
        return std::nullopt;
    // From 12 on, even types are blobs and odd ones texts; the halving serves both, so 22 and 23
    // each take 5 bytes.
    return (type - 12) / 2;
}

struct TRecordColumn {
    std::uint64_t Type;
    std::uint64_t Offset;
};

// The columns of a record, each with its offset in the record; nothing when it is not well formed.
std::optional<std::vector<TRecordColumn>> Columns(std::span<const std::uint8_t> record) {
    const TSqliteVarint headerSize = ReadSqliteVarint(record, 0);
    if (headerSize.Size == 0 || headerSize.Value > record.size() ||
        headerSize.Value < headerSize.Size)
        return std::nullopt;
    const auto header = record.first(static_cast<std::size_t>(headerSize.Value));
    std::vector<TRecordColumn> columns;
    std::uint64_t offset = headerSize.Value;
    for (std::size_t at = headerSize.Size; at < header.size();) {
        const TSqliteVarint type = ReadSqliteVarint(header, at);
        const std::optional<std::uint64_t> size =
            type.Size == 0 ? std::nullopt : ColumnSize(type.Value);
        // No column can outgrow its record, and refusing one here also keeps a huge size from
        // wrapping offset round to a sum that fits.
        if (!size || *size > record.size())
            return std::nullopt;
        columns.push_back({type.Value, offset});
        offset += *size;
        at += type.Size;
    }
    if (offset != record.size())
        return std::nullopt;
    return columns;
}

} // namespace

TSqliteVarint ReadSqliteVarint(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < MaxVarintSize && at + i < bytes.size(); ++i) {
        const std::uint8_t byte = bytes[at + i];
        // The ninth byte gives all its 8 bits: the eight before it gave 7 each, 56 in all, and
        // these fill the 64.
        if (i == MaxVarintSize - 1)
            return {(value << 8) | byte, MaxVarintSize};
        value = (value << 7) | (byte & 0x7F);
        if ((byte & 0x80) == 0)
            return {value, i + 1};
    }
    return {};
}

bool IsWellFormedRecord(std::span<const std::uint8_t> record) {
    return Columns(record).has_value();
}

std::optional<std::int64_t> RecordInteger(std::span<const std::uint8_t> record,
                                          std::size_t column) {
    const auto columns = Columns(record);
    if (!columns || column >= columns->size())
        return std::nullopt;
    const TRecordColumn& found = (*columns)[column];
    // Types 8 and 9 are the integers 0 and 1 themselves and take no bytes in the record.
    if (found.Type == 8 || found.Type == 9)
        return static_cast<std::int64_t>(found.Type - 8);
    const std::optional<std::uint64_t> size = ColumnSize(found.Type);
    if (found.Type == 0 || found.Type > 6 || !size)
        return std::nullopt;
    // Starting from all ones when the top bit is set carries the sign into the wider type: the
    // single byte 0xFE gives -2.
    std::uint64_t value = (record[static_cast<std::size_t>(found.Offset)] & 0x80) != 0 ? ~0ULL : 0;
    for (std::uint64_t i = 0; i < *size; ++i)
        value = (value << 8) | record[static_cast<std::size_t>(found.Offset + i)];
    return static_cast<std::int64_t>(value);
}

} // namespace cofferly
