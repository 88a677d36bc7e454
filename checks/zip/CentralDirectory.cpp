/*
 * Steps through a zip central directory header by header, using each one's length fields to find
 * the next. Only a sample of the entries is parsed and passed to the caller's visitor, but all are
 * counted, and the count is compared with the layout's at the end.
 */
#include "CentralDirectory.h"

#include "ZipFormat.h"
#include "checks/ByteOrder.h"
#include "checks/ChunkReader.h"
#include "checks/Magic.h"

namespace cofferly {
namespace {

constexpr std::uint64_t PlainCountMask = 0xFFFF;

std::size_t HeaderLength(std::span<const std::uint8_t> fixed) {
    return CentralHeader::Size + LittleEndian16(fixed, CentralHeader::NameLength) +
           LittleEndian16(fixed, CentralHeader::ExtraLength) +
           LittleEndian16(fixed, CentralHeader::CommentLength);
}

// A plain record that ran out of its 16 bits holds the count modulo 65536, or all ones.
bool CountAgrees(const TZipLayout& layout, std::uint64_t walked) {
    if (layout.EntriesCounted64)
        return walked == layout.Entries;
    // For 70000 entries walked, a plain record may hold 4464 (70000 - 65536) or 65535.
    return (walked & PlainCountMask) == layout.Entries ||
           (layout.Entries == PlainCountMask && walked > PlainCountMask);
}

} // namespace

bool WalkCentralDirectory(TFinishedOutput& output, const TZipLayout& layout, std::uint64_t stride,
                          const TEntryVisit& visit) {
    TChunkReader reader(output, layout.DirectoryStart, layout.DirectoryEnd);
    std::int64_t offset = layout.DirectoryStart;
    std::uint64_t number = 0;
    std::uint64_t untilVisit = 0;
    // Filled anew for each visit, so a visitor must copy what it wants to keep.
    TCentralEntry entry;
    while (offset < layout.DirectoryEnd) {
        const auto fixed = reader.Bytes(offset, CentralHeader::Size);
        if (fixed.empty() || !HoldsBytes(fixed, 0, CentralHeader::Signature))
            return false;
        const std::size_t length = HeaderLength(fixed);
        const auto header = reader.Bytes(offset, length);
        if (header.empty())
            return false;
        // With a stride of 3, entries 0, 3 and 6 are visited: the counter is set to 2 after a
        // visit and is back at 0 three entries later. The decrement wraps at 0, but the next line
        // overwrites it.
        if (untilVisit-- == 0) {
            untilVisit = stride - 1;
            if (!ReadCentralEntry(header, entry) || !visit(entry))
                return false;
        }
        offset += static_cast<std::int64_t>(length);
        ++number;
    }
    return CountAgrees(layout, number);
}

} // namespace cofferly
