#include "ZipStructure.h"

#include "CentralDirectory.h"
#include "EntryData.h"
#include "LocalHeaders.h"
#include "ZipFormat.h"
#include "checks/Magic.h"

#include <algorithm>
#include <limits>

namespace cofferly {
namespace {

// unzip and Python look for the end record no further back than the longest comment allows.
constexpr auto EndRecordReach = static_cast<std::int64_t>(EndRecord::Size) + 0xFFFF + 1;
// A comment may hold signatures of its own; a few more than any real archive needs are tried.
constexpr int MaxEndRecords = 16;
// Reading one local header costs a system call (half a microsecond from the page cache). An
// archive of many entries has every entry of its directory checked, but at most this many local
// headers, spread evenly over the entries: 70,000 entries are judged in under a millisecond, and a
// wrong lock string shows in their directory anyway. Small archives, where a mistyped lock string
// has the fewest fields to show in, have all of their local headers read.
constexpr std::uint64_t LocalHeaderBudget = 256;

// Every how many entries a local header is read, to read LocalHeaderBudget of them.
std::uint64_t LocalHeaderStride(const TZipLayout& layout) {
    const auto mostEntries =
        static_cast<std::uint64_t>(layout.DirectoryEnd - layout.DirectoryStart) /
        CentralHeader::Size;
    return mostEntries / LocalHeaderBudget + 1;
}

bool StructureHolds(TFinishedOutput& output, const TZipLayout& layout) {
    TLocalHeaders localHeaders(output, layout);
    return WalkCentralDirectory(
        output, layout, LocalHeaderStride(layout),
        [&](const TCentralEntry& entry) { return localHeaders.DataStart(entry).has_value(); });
}

bool ShiftedEmpty(const TZipLayout& layout) {
    return layout.DirectoryStart == layout.DirectoryEnd && layout.Shift != 0;
}

} // namespace

std::optional<TZipLayout> FindZipArchive(TFinishedOutput& output, const TOutputTail& tail,
                                         std::int64_t fillStart) {
    const std::int64_t lowest = std::max(tail.Offset, fillStart - EndRecordReach);
    std::int64_t offset =
        std::min(fillStart - 1, tail.End() - static_cast<std::int64_t>(EndRecord::Size));
    std::optional<TZipLayout> shiftedEmpty;
    for (int tried = 0; offset >= lowest && tried < MaxEndRecords; --offset) {
        if (!HoldsBytes(tail.From(offset), 0, EndRecord::Signature))
            continue;
        ++tried;
        const std::optional<TZipLayout> layout = LayoutAt(output, tail, offset);
        if (!layout || !StructureHolds(output, *layout))
            continue;
        if (!ShiftedEmpty(*layout))
            return layout;
        if (!shiftedEmpty)
            shiftedEmpty = layout;
    }
    return shiftedEmpty;
}

bool EntriesIntact(TFinishedOutput& output, const TZipLayout& layout, std::int64_t limit) {
    const bool all = limit == std::numeric_limits<std::int64_t>::max();
    auto left = static_cast<std::uint64_t>(limit);
    TLocalHeaders localHeaders(output, layout);
    return WalkCentralDirectory(
        output, layout, all ? 1 : LocalHeaderStride(layout), [&](const TCentralEntry& entry) {
            const std::optional<std::int64_t> dataStart = localHeaders.DataStart(entry);
            if (!dataStart)
                return false;
            const std::uint64_t cost = std::max(entry.CompressedSize, entry.OriginalSize);
            if (!all && cost > left)
                return true;
            left -= all ? 0 : cost;
            return EntryDataIntact(output, entry, *dataStart);
        });
}

} // namespace cofferly
