#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cofferly {

// Which kind of b-tree a page belongs to: a table's, keyed by rowid, or an index's.
enum class TSqliteTree { stTable, stIndex };

// The sizes a SQLite database's header gives.
struct TSqliteGeometry {
    std::uint32_t PageSize = 0;
    std::uint32_t UsableSize = 0;
    std::uint32_t PageCount = 0;
};

// One b-tree page, read as SQLite reads it: its type byte one of its tree's, its cell pointer
// array and every cell inside the page, rowids rising from cell to cell, child and overflow page
// numbers within the database, and every record held whole in the page well formed.
class TSqlitePage {
public:
    // Nothing when the page is not whole. headerAt is 100 on page 1, 0 elsewhere.
    static std::optional<TSqlitePage> Read(std::span<const std::uint8_t> page, std::size_t headerAt,
                                           TSqliteTree tree, const TSqliteGeometry& geometry);

    // The pages below an interior page.
    const std::vector<std::uint32_t>& Children() const { return children_; }
    // The records of a table's leaf page that it holds whole, as spans of the page given.
    const std::vector<std::span<const std::uint8_t>>& Records() const { return records_; }

private:
    std::vector<std::uint32_t> children_;
    std::vector<std::span<const std::uint8_t>> records_;
};

} // namespace cofferly
