/*
 * Decides whether a block of bytes is a sound SQLite b-tree page and, if so, gives its child pages
 * and whole table records. TSqlitePage::Read checks the header and the pointer array, then has a
 * cell walk follow the pointers in order, carrying the last rowid from cell to cell. The walk
 * writes straight into the page being built, which is thrown away at the first failure, so callers
 * see complete results or nothing.
 */
#include "SqlitePage.h"

#include "SqliteRecord.h"
#include "checks/ByteOrder.h"

namespace cofferly {
namespace {

constexpr std::uint8_t IndexInterior = 2;
constexpr std::uint8_t TableInterior = 5;
constexpr std::uint8_t IndexLeaf = 10;
constexpr std::uint8_t TableLeaf = 13;
constexpr std::size_t LeafHeaderSize = 8;
constexpr std::size_t InteriorHeaderSize = 12;

// How much of a payload of size bytes a cell holds in its page; the rest overflows.
std::uint64_t LocalSize(std::uint64_t size, bool tableLeaf, std::uint64_t usable) {
    // The subtractions are unsigned and need a usable size of at least 196. With 4096 usable
    // bytes, a table leaf keeps up to 4096 - 35 = 4061 bytes of a payload, and an index page up to
    // 1002.
    const std::uint64_t most = tableLeaf ? usable - 35 : (usable - 12) * 64 / 255 - 23;
    if (size <= most)
        return size;
    const std::uint64_t least = (usable - 12) * 32 / 255 - 23;
    // Sized so that what overflows fills its pages exactly: with 4096 usable, 5000 bytes on a
    // table leaf keep 489 + 4511 % 4092 = 908, and the other 4092 fill one overflow page. For 4500
    // bytes the sum is 4500, above the most of 4061, so 489 stay.
    const std::uint64_t kept = least + (size - least) % (usable - 4);
    return kept <= most ? kept : least;
}

// Reads one page's cells, collecting its children and whole records.
class TCellWalk {
public:
    TCellWalk(std::span<const std::uint8_t> page, std::uint8_t type,
              const TSqliteGeometry& geometry, std::vector<std::uint32_t>& children,
              std::vector<std::span<const std::uint8_t>>& records)
        : page_(page), type_(type), geometry_(geometry), children_(children), records_(records) {}

    // A cell's fields come in a fixed order: child page on interior pages, payload size, rowid on
    // table pages, then the payload. The caller must have checked that the offset lies below the
    // usable size.
    bool Cell(std::size_t at) {
        const auto cell = page_.subspan(at, geometry_.UsableSize - at);
        std::size_t used = 0;
        if (type_ == TableInterior || type_ == IndexInterior) {
            if (cell.size() < 4 || !Child(BigEndian32(cell)))
                return false;
            used = 4;
        }
        // An interior table cell ends with its rowid and has no payload to check.
        if (type_ == TableInterior)
            return Key(cell, used);
        const TSqliteVarint size = ReadSqliteVarint(cell, used);
        if (size.Size == 0)
            return false;
        used += size.Size;
        if (type_ == TableLeaf && !Key(cell, used))
            return false;
        // Key tests the rowid without moving the position, so its length is read again here to
        // step over it.
        if (type_ == TableLeaf)
            used += ReadSqliteVarint(cell, used).Size;
        return Payload(cell.subspan(used), size.Value);
    }

private:
    bool Child(std::uint32_t page) {
        // The number is stored before it is tested; a bad one does not get out, since a false
        // result makes Read drop the page.
        children_.push_back(page);
        return page >= 1 && page <= geometry_.PageCount;
    }

    // The rowid at used, which must rise from cell to cell.
    bool Key(std::span<const std::uint8_t> cell, std::size_t used) {
        const TSqliteVarint key = ReadSqliteVarint(cell, used);
        // Rowids compare as signed numbers, so negative ones come before 0. An equal rowid does
        // not rise and fails.
        const auto rowid = static_cast<std::int64_t>(key.Value);
        const bool rises = !keyed_ || rowid > lastKey_;
        keyed_ = true;
        lastKey_ = rowid;
        return key.Size != 0 && rises;
    }

    bool Payload(std::span<const std::uint8_t> rest, std::uint64_t size) {
        const std::uint64_t local = LocalSize(size, type_ == TableLeaf, geometry_.UsableSize);
        // The first overflow page's number follows the local bytes. The size test comes first so
        // that the number is read from inside the cell. A record that spills over is neither
        // collected nor checked for its form.
        if (local < size)
            return rest.size() >= local + 4 &&
                   BigEndian32(rest, static_cast<std::size_t>(local)) >= 1 &&
                   BigEndian32(rest, static_cast<std::size_t>(local)) <= geometry_.PageCount;
        if (rest.size() < size)
            return false;
        const auto record = rest.first(static_cast<std::size_t>(size));
        // Index records are checked below but not collected.
        if (type_ == TableLeaf)
            records_.push_back(record);
        return IsWellFormedRecord(record);
    }

    std::span<const std::uint8_t> page_;
    std::uint8_t type_;
    const TSqliteGeometry& geometry_;
    std::vector<std::uint32_t>& children_;
    std::vector<std::span<const std::uint8_t>>& records_;
    bool keyed_ = false;
    std::int64_t lastKey_ = 0;
};

bool IsTreeType(std::uint8_t type, TSqliteTree tree) {
    return tree == TSqliteTree::stTable ? type == TableInterior || type == TableLeaf
                                        : type == IndexInterior || type == IndexLeaf;
}

} // namespace

std::optional<TSqlitePage> TSqlitePage::Read(std::span<const std::uint8_t> page,
                                             std::size_t headerAt, TSqliteTree tree,
                                             const TSqliteGeometry& geometry) {
    // Room for the longer interior header is asked of leaf pages too, so the header fields below
    // can be read before the kind of page matters.
    if (page.size() < geometry.PageSize || headerAt + InteriorHeaderSize > geometry.UsableSize)
        return std::nullopt;
    const std::uint8_t type = page[headerAt];
    if (!IsTreeType(type, tree))
        return std::nullopt;
    const bool interior = type == TableInterior || type == IndexInterior;
    const std::uint32_t freeblock = BigEndian16(page, headerAt + 1);
    const std::uint32_t cells = BigEndian16(page, headerAt + 3);
    // The 16-bit field cannot hold 65536, which is written as 0; the check below then lets it pass
    // only if the usable size is 65536 as well.
    const std::uint32_t contentStart =
        BigEndian16(page, headerAt + 5) == 0 ? 65536 : BigEndian16(page, headerAt + 5);
    const std::size_t pointers = headerAt + (interior ? InteriorHeaderSize : LeafHeaderSize);
    const std::size_t pointersEnd = pointers + 2 * std::size_t{cells};
    // The pointer array must end before the cell content starts. A first freeblock of 0 means
    // none; another value must lie behind the pointers with its 4-byte header inside the usable
    // part.
    if (pointersEnd > contentStart || contentStart > geometry.UsableSize ||
        (freeblock != 0 && (freeblock < pointersEnd || freeblock + 4 > geometry.UsableSize)))
        return std::nullopt;
    TSqlitePage read;
    // The walk keeps references to these two vectors, so the page must stay in place until the
    // last cell is read.
    TCellWalk walk(page, type, geometry, read.children_, read.records_);
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::uint32_t at = BigEndian16(page, pointers + 2 * cell);
        if (at < contentStart || at >= geometry.UsableSize || !walk.Cell(at))
            return std::nullopt;
    }
    if (interior) {
        // The rightmost child is in the page header, not in a cell, so an interior page with 3
        // cells has 4 children, this one last.
        const std::uint32_t right = BigEndian32(page, headerAt + 8);
        read.children_.push_back(right);
        if (right < 1 || right > geometry.PageCount)
            return std::nullopt;
    }
    return read;
}

} // namespace cofferly
