/*
 * Checks a compound file's directory and the sector chains its entries lead to. IsWhole gathers
 * the directory's sectors along the FAT into one buffer, notes entries with bad fields as flaws,
 * then loads the mini FAT and follows the root's chain and those of the streams. A broken chain
 * fails the whole check, while a bad entry is only noted. All chain walks draw on one shared step
 * budget, steps_, so an object serves for one call of IsWhole.
 */
#include "OleDirectory.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <array>

namespace cofferly {
namespace {

constexpr std::size_t EntrySize = 128;
constexpr std::uint32_t NoStream = 0xFFFFFFFF;
constexpr std::uint8_t Unused = 0;
constexpr std::uint8_t Storage = 1;
constexpr std::uint8_t Stream = 2;
constexpr std::uint8_t Root = 5;
constexpr std::size_t MaxNameBytes = 64;
constexpr std::uint64_t MiniSectorSize = 64;
constexpr std::uint64_t MiniStreamCutoff = 4096;

// Rounds up, so a partly filled last sector counts: 1000 bytes take 16 mini sectors of 64 bytes.
std::uint64_t SectorsFor(std::uint64_t size, std::uint64_t sectorSize) {
    return (size + sectorSize - 1) / sectorSize;
}

// A name of UTF-16 characters, none of them NUL, then a NUL; its length in bytes counts the NUL.
bool IsName(std::span<const std::uint8_t> entry) {
    const std::uint32_t length = LittleEndian16(entry, MaxNameBytes);
    if (length < 2 || length > MaxNameBytes || length % 2 != 0)
        return false;
    for (std::size_t at = 0; at + 2 < length; at += 2)
        if (LittleEndian16(entry, at) == 0)
            return false;
    return LittleEndian16(entry, length - 2) == 0;
}

} // namespace

// Collects the directory's sectors in chain order. A chain that already holds as many sectors as
// the table has entries and still goes on must have come back to an earlier one, so the size test
// ends a loop. The result may be empty when the header's first sector is already the end mark;
// IsWhole turns that down.
std::optional<std::vector<std::uint32_t>> TOleDirectory::DirectoryChain() {
    std::vector<std::uint32_t> sectors;
    const std::vector<std::uint32_t>& table = fat_.Entries();
    for (std::uint32_t sector = header_.FirstDirectorySector; sector != OleEndOfChain;
         sector = table[sector]) {
        if (sector >= table.size() || sectors.size() == table.size())
            return std::nullopt;
        sectors.push_back(sector);
    }
    return sectors;
}

bool TOleDirectory::EntryIsWhole(std::span<const std::uint8_t> entry, std::uint64_t index,
                                 std::uint64_t count) const {
    const std::uint8_t type = entry[66];
    // Tested before the unused case, so that a first entry marked unused is off as well.
    if (index == 0 && type != Root)
        return false;
    // An unused entry's other fields are left as they were by some writers, and read by none.
    if (type == Unused)
        return true;
    constexpr std::array<std::size_t, 3> Ids{68, 72, 76}; // left, right, child
    for (const std::size_t id : Ids)
        if (LittleEndian32(entry, id) != NoStream && LittleEndian32(entry, id) >= count)
            return false;
    const bool known = type == Storage || type == Stream || (type == Root && index == 0);
    return known && entry[67] <= 1 && IsName(entry);
}

TOleDirectory::TStream TOleDirectory::StreamOf(std::span<const std::uint8_t> entry) const {
    // A version 3 file's size is taken from the low four bytes alone; the upper four are not
    // looked at.
    const std::uint64_t size =
        header_.Version4 ? LittleEndian64(entry, 120) : LittleEndian32(entry, 120);
    return {LittleEndian32(entry, 116), size};
}

// The chain's sectors need not be neighbours in the output, so the index is split into a place in
// the chain and a place in that sector. With 512-byte sectors there are 4 entries in each: entry 6
// lies 256 bytes into sector chain[1].
std::int64_t TOleDirectory::EntryOffset(const std::vector<std::uint32_t>& chain,
                                        std::uint64_t index) const {
    const std::uint64_t perSector = header_.SectorSize / EntrySize;
    return header_.SectorOffset(chain[index / perSector]) +
           static_cast<std::int64_t>(index % perSector * EntrySize);
}

// Follows exactly as many links as the stream's size needs. The value found after the last one is
// not examined, so a chain may run on past its stream, and a count of 0 holds whatever start is.
// Each link uses up a step, but the budget is tested only by IsWhole between streams, so a chain
// once begun is followed to its result.
bool TOleDirectory::ChainHolds(const std::vector<std::uint32_t>& table, std::uint32_t start,
                               std::uint64_t count) {
    if (count > table.size())
        return false;
    std::uint32_t sector = start;
    for (std::uint64_t link = 0; link < count; ++link, --steps_) {
        if (sector >= table.size())
            return false;
        sector = table[sector];
    }
    return true;
}

// Reads the mini FAT only as far as the root's mini stream has mini sectors. For a mini stream of
// 1000 bytes 16 entries are kept, so ChainHolds then refuses a mini sector number of 16 or more. A
// short read just yields fewer entries; a link outside the FAT yields nothing.
std::optional<std::vector<std::uint32_t>> TOleDirectory::MiniFat(std::uint64_t miniStreamSize) {
    const std::uint64_t kept = SectorsFor(miniStreamSize, MiniSectorSize);
    std::vector<std::uint32_t> entries;
    const std::vector<std::uint32_t>& table = fat_.Entries();
    std::uint32_t sector = header_.FirstMiniFatSector;
    for (std::uint32_t read = 0;
         read < header_.MiniFatSectors && read < table.size() && entries.size() < kept; ++read) {
        if (sector >= table.size())
            return std::nullopt;
        const std::vector<std::uint8_t> bytes =
            BytesAt(output_, header_.SectorOffset(sector), header_.SectorSize);
        for (std::size_t at = 0; at + 4 <= bytes.size() && entries.size() < kept; at += 4)
            entries.push_back(LittleEndian32(bytes, at));
        sector = table[sector];
    }
    return entries;
}

bool TOleDirectory::IsWhole(TFlawSpread& flaws) {
    const std::optional<std::vector<std::uint32_t>> chain = DirectoryChain();
    if (!chain || chain->empty())
        return false;
    const std::uint64_t count = chain->size() * (header_.SectorSize / EntrySize);
    std::vector<std::uint8_t> entries;
    for (const std::uint32_t sector : *chain) {
        const std::vector<std::uint8_t> bytes =
            BytesAt(output_, header_.SectorOffset(sector), header_.SectorSize);
        if (bytes.size() < header_.SectorSize)
            return false;
        entries.insert(entries.end(), bytes.begin(), bytes.end());
    }
    // An entry whose fields are off is a flaw that the files' readers pass over.
    for (std::uint64_t index = 0; index < count; ++index)
        if (!EntryIsWhole(std::span(entries).subspan(index * EntrySize, EntrySize), index, count))
            flaws.Note(EntryOffset(*chain, index), "directory entry");
    // The root entry's start and size describe the mini stream, which lies in ordinary sectors
    // whatever its size. Its chain is therefore followed along the FAT without regard to the
    // cutoff.
    const TStream root = StreamOf(std::span(entries).first(EntrySize));
    const std::optional<std::vector<std::uint32_t>> miniFat = MiniFat(root.Size);
    if (!miniFat ||
        !ChainHolds(fat_.Entries(), root.Start, SectorsFor(root.Size, header_.SectorSize)))
        return false;
    // Once the steps are used up the loop ends, and the streams not yet reached do not affect the
    // result.
    for (std::uint64_t index = 1; index < count && steps_ > 0; ++index) {
        const auto entry = std::span(entries).subspan(index * EntrySize, EntrySize);
        const TStream stream = StreamOf(entry);
        if (entry[66] != Stream || stream.Size == 0 || !EntryIsWhole(entry, index, count))
            continue;
        // The size picks both table and unit: with 512-byte sectors a stream of 5000 bytes needs
        // 10 links in the FAT, one of 100 bytes needs 2 in the mini FAT.
        const bool held =
            stream.Size >= MiniStreamCutoff
                ? ChainHolds(fat_.Entries(), stream.Start,
                             SectorsFor(stream.Size, header_.SectorSize))
                : ChainHolds(*miniFat, stream.Start, SectorsFor(stream.Size, MiniSectorSize));
        if (!held)
            return false;
    }
    return true;
}

} // namespace cofferly
