#pragma once

#include "SqlitePage.h"
#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// Walks a SQLite database's b-trees: the schema's from page 1, and each table's and index's from
// the root page its schema row names, every page reached once, up to a budget of pages; then the
// freelist's trunk pages, whose counts must add up to the header's. False when a page is not whole
// or is reached twice.
class TSqliteTrees {
public:
    TSqliteTrees(TFinishedOutput& output, const TSqliteGeometry& geometry, std::uint32_t budget)
        : output_(output), geometry_(geometry), budget_(budget) {}

    bool AreWhole();
    bool FreelistIsWhole(std::uint32_t firstTrunk, std::uint32_t pages);

private:
    std::vector<std::uint8_t> Page(std::uint32_t number);

    TFinishedOutput& output_;
    TSqliteGeometry geometry_;
    std::uint32_t budget_;
};

} // namespace cofferly
