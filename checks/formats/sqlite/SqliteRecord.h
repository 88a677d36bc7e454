#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// A SQLite variable-length integer: its value and how many bytes it took; Size 0 when it runs
// past the bytes given.
struct TSqliteVarint {
    std::uint64_t Value = 0;
    std::size_t Size = 0;
};

TSqliteVarint ReadSqliteVarint(std::span<const std::uint8_t> bytes, std::size_t at);

// Whether a record held whole in record is well formed: its header's size fits, each serial type
// is one SQLite writes, and the header and the column sizes add up to the record's size.
bool IsWellFormedRecord(std::span<const std::uint8_t> record);

// The integer a well-formed record holds in its column, if that column is an integer.
std::optional<std::int64_t> RecordInteger(std::span<const std::uint8_t> record, std::size_t column);

} // namespace cofferly
