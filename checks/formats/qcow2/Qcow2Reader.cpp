#include "Qcow2Reader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <bit>
#include <optional>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::int64_t Version2HeaderSize = 72;
constexpr std::int64_t Version3HeaderSize = 104;
constexpr std::uint32_t LeastClusterBits = 9;
constexpr std::uint32_t MostClusterBits = 21;
constexpr std::uint32_t MostEncryption = 2;
constexpr std::uint32_t MostRefcountOrder = 6;
constexpr std::uint32_t Version2RefcountOrder = 4;
// Dirty, corrupt, external data file, compression type, extended L2 entries.
constexpr std::uint64_t KnownIncompatibleFeatures = 0x1F;
constexpr std::uint64_t ExtendedL2 = 0x10;
// The bits of an L1 entry that hold its L2 table's offset, and those of a refcount table entry.
constexpr std::uint64_t L1OffsetBits = 0x00FFFFFFFFFFFE00;
constexpr std::uint64_t RefcountOffsetBits = 0xFFFFFFFFFFFFFE00;
// Table entries read at a time.
constexpr std::int64_t TablePiece = 8 * 1024;
// How far the end may lie past the fill's start and still be the original's own end: its last
// bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;

struct THeader {
    std::int64_t ClusterSize = 0;
    std::uint32_t RefcountOrder = Version2RefcountOrder;
    std::uint64_t L1Size = 0;
    std::uint64_t L1At = 0;
    std::uint64_t RefcountTableAt = 0;
    std::uint64_t RefcountTableClusters = 0;
};

// The header's fields as QEMU judges them: what of them is broken, or the header.
struct THeaderRead {
    std::string_view Broken;
    THeader Header;
};

THeaderRead ReadHeader(std::span<const std::uint8_t> head) {
    const std::uint32_t version = BigEndian32(head, 4);
    if (version != 2 && version != 3)
        return {"version", {}};
    const std::uint32_t clusterBits = BigEndian32(head, 20);
    if (clusterBits < LeastClusterBits || clusterBits > MostClusterBits)
        return {"cluster size", {}};
    THeader header{.ClusterSize = std::int64_t{1} << clusterBits,
                   .L1Size = BigEndian32(head, 36),
                   .L1At = BigEndian64(head, 40),
                   .RefcountTableAt = BigEndian64(head, 48),
                   .RefcountTableClusters = BigEndian32(head, 56)};
    const auto clusterSize = static_cast<std::uint64_t>(header.ClusterSize);
    if (BigEndian32(head, 32) > MostEncryption)
        return {"encryption method", {}};
    std::uint64_t l2Entry = 8;
    if (version == 3) {
        const std::uint64_t incompatible = BigEndian64(head, 72);
        if ((incompatible & ~KnownIncompatibleFeatures) != 0)
            return {"incompatible features", {}};
        if ((incompatible & ExtendedL2) != 0)
            l2Entry = 16;
        header.RefcountOrder = BigEndian32(head, 96);
        const std::uint32_t headerLength = BigEndian32(head, 100);
        if (header.RefcountOrder > MostRefcountOrder)
            return {"refcount order", {}};
        if (headerLength < Version3HeaderSize || headerLength > clusterSize)
            return {"header length", {}};
    }
    const std::uint32_t snapshots = BigEndian32(head, 60);
    const std::uint64_t snapshotsAt = BigEndian64(head, 64);
    if (header.L1At % clusterSize != 0 || header.RefcountTableAt % clusterSize != 0 ||
        (snapshots != 0 && snapshotsAt % clusterSize != 0))
        return {"table offset", {}};
    if (header.RefcountTableClusters == 0)
        return {"refcount table size", {}};
    // Each L2 table maps a cluster's worth of entries, each a cluster of the virtual disk.
    const std::uint64_t l2Span = clusterSize / l2Entry * clusterSize;
    const std::uint64_t virtualSize = BigEndian64(head, 24);
    if (header.L1Size < virtualSize / l2Span + (virtualSize % l2Span != 0 ? 1 : 0))
        return {"L1 table size", {}};
    return {{}, header};
}

// Calls take on each entry of the table of count 8-byte entries at offset, a piece at a time,
// until it gives false.
template <typename TTake>
void ForEachEntry(TFinishedOutput& output, std::uint64_t offset, std::uint64_t count, TTake take) {
    for (std::uint64_t piece = 0; piece < count; piece += TablePiece) {
        const std::uint64_t entries = std::min<std::uint64_t>(TablePiece, count - piece);
        const std::vector<std::uint8_t> table =
            BytesAt(output, static_cast<std::int64_t>(offset + piece * 8),
                    static_cast<std::size_t>(entries * 8));
        for (std::size_t at = 0; at + 8 <= table.size(); at += 8)
            if (!take(piece + at / 8, BigEndian64(table, at)))
                return;
    }
}

// The index of the last refcount in block that is not zero, counting width bits each; none for
// a block of zeros.
std::optional<std::uint64_t> LastCounted(std::span<const std::uint8_t> block, std::uint32_t order) {
    const auto last = std::find_if(block.rbegin(), block.rend(), [](std::uint8_t b) { return b; });
    if (last == block.rend())
        return std::nullopt;
    const auto byte = static_cast<std::uint64_t>(block.rend() - last - 1);
    const std::uint64_t width = std::uint64_t{1} << order;
    if (width >= 8)
        return byte / (width / 8);
    // Narrower refcounts fill a byte from its lowest bit up.
    const auto highBit = static_cast<std::uint64_t>(std::bit_width(*last) - 1);
    return byte * (8 / width) + highBit / width;
}

} // namespace

TFormatEnd TQcow2Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, Version3HeaderSize);
    if (!HoldsMagic(Qcow2Magic, head))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    const bool version3 = head.size() >= 8 && BigEndian32(head, 4) == 3;
    if (static_cast<std::int64_t>(head.size()) <
        (version3 ? Version3HeaderSize : Version2HeaderSize))
        return unsettled;
    const THeaderRead headerRead = ReadHeader(head);
    if (!headerRead.Broken.empty())
        return TFormatEnd::Broken(headerRead.Broken, bkOnePlace);
    const THeader& header = headerRead.Header;
    const auto size = static_cast<std::uint64_t>(output.Size());
    const auto clusterSize = static_cast<std::uint64_t>(header.ClusterSize);
    const std::uint64_t tableBytes = header.RefcountTableClusters * clusterSize;
    if (header.L1At > size || header.L1Size > (size - header.L1At) / 8 ||
        header.RefcountTableAt > size || tableBytes > size - header.RefcountTableAt)
        return unsettled;
    std::string_view broken;
    ForEachEntry(output, header.L1At, header.L1Size, [&](std::uint64_t, std::uint64_t entry) {
        if ((entry & L1OffsetBits) % clusterSize == 0)
            return true;
        broken = "L1 table";
        return false;
    });
    if (!broken.empty())
        return TFormatEnd::Broken(broken, bkOnePlace);
    const std::uint64_t perBlock = clusterSize * 8 >> header.RefcountOrder;
    const std::uint64_t clusters = size / clusterSize + 1;
    std::uint64_t end = 0;
    bool cutShort = false;
    // Each block is read once for the table entry that names it; a table that names blocks again
    // and again is read no further than the output's size over again.
    std::uint64_t budget = size;
    ForEachEntry(output, header.RefcountTableAt, tableBytes / 8,
                 [&](std::uint64_t index, std::uint64_t entry) {
                     const std::uint64_t blockAt = entry & RefcountOffsetBits;
                     if (blockAt == 0)
                         return true;
                     if (blockAt % clusterSize != 0) {
                         broken = "refcount table";
                         return false;
                     }
                     if (blockAt > size || clusterSize > size - blockAt || clusterSize > budget) {
                         cutShort = true;
                         return false;
                     }
                     budget -= clusterSize;
                     const std::vector<std::uint8_t> block =
                         BytesAt(output, static_cast<std::int64_t>(blockAt),
                                 static_cast<std::size_t>(clusterSize));
                     const auto last = LastCounted(block, header.RefcountOrder);
                     if (!last)
                         return true;
                     // A cluster in use beyond the output is one of a file cut short.
                     if (index > clusters / perBlock || index * perBlock + *last >= clusters) {
                         cutShort = true;
                         return false;
                     }
                     end = std::max(end, (index * perBlock + *last + 1) * clusterSize);
                     return true;
                 });
    if (!broken.empty())
        return TFormatEnd::Broken(broken, bkOnePlace);
    if (end == 0 && !cutShort)
        return TFormatEnd::Broken("refcount blocks", bkOnePlace);
    if (cutShort || end > size || static_cast<std::int64_t>(end) > read.FillStart + KeyTailSlack)
        return unsettled;
    return TFormatEnd::Ends(static_cast<std::int64_t>(end));
}

} // namespace cofferly
