#pragma once

#include "checks/FormatReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cofferly {

// One record of an sfnt table directory: offsets count from the start of the file that holds
// the directory (a font, or a collection of fonts that share tables).
struct TSfntTable {
    std::uint32_t Tag = 0;
    std::uint32_t Checksum = 0;
    std::int64_t Offset = 0;
    std::int64_t Length = 0;

    std::int64_t End() const { return Offset + Length; }
};

// A table's checksum, summed over its bytes as they come, in pieces of any size: the sum of its
// big-endian 32-bit words, the last padded with zeros; the head table's checksum adjustment counts
// as zero, as the font's own tools count it.
class TTableChecksum {
public:
    explicit TTableChecksum(std::uint32_t tag) : head_(tag == HeadTag) {}

    void Add(std::span<const std::uint8_t> bytes);
    std::uint32_t Value() const;

    static constexpr std::uint32_t HeadTag = 0x68656164; // "head"

private:
    bool head_;
    std::int64_t count_ = 0;
    std::uint32_t sum_ = 0;
    std::uint32_t word_ = 0;
};

// Reads the table directory at offset at (its version, count and records) into tables. A count
// of none or more than any font has, a directory cut short, or a table that starts before
// firstTable or runs past the output is a broken structure, returned as such.
std::optional<TFormatEnd> ReadTableDirectory(TFinishedOutput& output, std::int64_t at,
                                             std::int64_t firstTable,
                                             std::vector<TSfntTable>& tables);

// Where the directory at offset at ends, for the count its header holds.
std::int64_t TableDirectoryEnd(TFinishedOutput& output, std::int64_t at);

// The tables of one font or of a collection judged together, each shared table once: tables that
// overlap, or two or more checksums that disagree, are a broken structure; one table's checksum
// alone is a flaw that fonts carry and font tools pass over. The tables end behind the last one,
// with the zeros that pad it to four bytes, or at least at atLeast.
TFormatEnd JudgeTables(TFinishedOutput& output, std::vector<TSfntTable> tables,
                       std::int64_t atLeast = 0);

} // namespace cofferly
