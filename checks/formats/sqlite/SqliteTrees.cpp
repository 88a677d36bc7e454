/*
 * Checks that a database's pages hang together. AreWhole works off a stack of pages that starts
 * with the schema's root, and the schema's rows add the other trees' roots as they are met.
 * FreelistIsWhole follows the chain of trunk pages with a count of its own, so each walk has the
 * full budget. Both give true when the budget runs out before a fault is found.
 */
#include "SqliteTrees.h"

#include "SqliteRecord.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

namespace cofferly {
namespace {

constexpr std::size_t FileHeaderSize = 100;
constexpr std::size_t RootPageColumn = 3;

struct TTreePage {
    std::uint32_t Number;
    std::optional<TSqliteTree> Tree; // nothing for a root, whose own type byte tells
    bool Schema;
};

// The tree a root page heads, by its type byte: a table's "WITHOUT ROWID" is an index's tree
// although its schema row says "table", so the page itself tells.
TSqliteTree TreeOf(std::span<const std::uint8_t> page) {
    constexpr std::uint8_t IndexInterior = 2;
    constexpr std::uint8_t IndexLeaf = 10;
    return !page.empty() && (page[0] == IndexInterior || page[0] == IndexLeaf)
               ? TSqliteTree::stIndex
               : TSqliteTree::stTable;
}

} // namespace

// Page numbers start at 1: with 4096-byte pages, page 3 begins at 8192. The result can be shorter
// than a page where the output ends.
std::vector<std::uint8_t> TSqliteTrees::Page(std::uint32_t number) {
    return BytesAt(output_, std::int64_t{number - 1} * geometry_.PageSize, geometry_.PageSize);
}

bool TSqliteTrees::AreWhole() {
    // Indexed by page number, with slot 0 unused; the walk starts at page 1, so PageCount must be
    // at least 1.
    std::vector<bool> reached(std::size_t{geometry_.PageCount} + 1);
    std::vector<TTreePage> pending{{1, TSqliteTree::stTable, true}};
    for (std::uint32_t read = 0; !pending.empty() && read < budget_; ++read) {
        const TTreePage next = pending.back();
        pending.pop_back();
        // A page belongs to one place in one tree; stopping here also ends a cycle of child
        // pointers.
        if (reached[next.Number])
            return false;
        reached[next.Number] = true;
        const std::vector<std::uint8_t> bytes = Page(next.Number);
        const TSqliteTree tree = next.Tree.value_or(TreeOf(bytes));
        const auto page =
            TSqlitePage::Read(bytes, next.Number == 1 ? FileHeaderSize : 0, tree, geometry_);
        if (!page)
            return false;
        for (const std::uint32_t child : page->Children())
            pending.push_back({child, tree, next.Schema});
        // Only the schema's rows name root pages; column 3 of another table is plain data.
        if (!next.Schema)
            continue;
        for (const auto record : page->Records()) {
            const std::optional<std::int64_t> root = RecordInteger(record, RootPageColumn);
            if (root && (*root < 0 || *root > geometry_.PageCount))
                return false;
            // Views and triggers have no tree, and their rows hold 0 or NULL here.
            if (root && *root > 0)
                pending.push_back({static_cast<std::uint32_t>(*root), std::nullopt, false});
        }
    }
    return true;
}

bool TSqliteTrees::FreelistIsWhole(std::uint32_t firstTrunk, std::uint32_t pages) {
    const std::uint32_t mostLeaves = geometry_.UsableSize / 4 - 2;
    std::uint32_t counted = 0;
    for (std::uint32_t trunk = firstTrunk, read = 0; trunk != 0; ++read) {
        if (read == budget_)
            return true;
        // Each trunk adds at least one to counted, so a chain that loops is stopped here too.
        if (trunk > geometry_.PageCount || counted >= pages)
            return false;
        const std::vector<std::uint8_t> bytes = Page(trunk);
        if (bytes.size() < geometry_.PageSize)
            return false;
        const std::uint32_t leaves = BigEndian32(std::span(bytes).subspan(4));
        // The next trunk's number and the leaf count take the first 8 bytes. With 4096 usable
        // bytes 1022 leaves fit, the last at 4092, so the reads below stay inside the page.
        if (leaves > mostLeaves)
            return false;
        for (std::uint32_t leaf = 0; leaf < leaves; ++leaf) {
            const std::uint32_t number = BigEndian32(std::span(bytes).subspan(8 + 4 * leaf));
            if (number < 1 || number > geometry_.PageCount)
                return false;
        }
        counted += 1 + leaves;
        trunk = BigEndian32(bytes);
    }
    return counted == pages;
}

} // namespace cofferly
