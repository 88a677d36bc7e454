/*
 * Loads a compound file's FAT into one flat table in which the index is a sector number and the
 * value is the sector that follows it or a special mark. FatSectors first finds where the table's
 * own sectors lie, then Read joins their entries in that order. Entries for sectors beyond the
 * output are not stored, but one in use sets a flag.
 */
#include "OleFat.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

namespace cofferly {
namespace {

// The sectors holding the FAT, as the header's DIFAT entries and the DIFAT sectors list them.
std::optional<std::vector<std::uint32_t>>
FatSectors(TFinishedOutput& output, const TOleHeader& header, std::uint32_t sectorsInOutput) {
    if (header.FatSectors > sectorsInOutput)
        return std::nullopt;
    std::vector<std::uint32_t> sectors(header.Difat.begin(), header.Difat.end());
    std::uint32_t difat = header.FirstDifatSector;
    // The last entry of a DIFAT sector links to the next one, so with 512-byte sectors each adds
    // 127 numbers: 300 FAT sectors need the header's 109 and two DIFAT sectors. Every pass adds
    // entries, so even a chain that loops comes to an end.
    while (sectors.size() < header.FatSectors) {
        if (difat >= sectorsInOutput)
            return std::nullopt;
        const std::vector<std::uint8_t> bytes =
            BytesAt(output, header.SectorOffset(difat), header.SectorSize);
        if (bytes.size() < header.SectorSize)
            return std::nullopt;
        for (std::uint32_t i = 0; i + 1 < header.EntriesPerSector(); ++i)
            sectors.push_back(LittleEndian32(bytes, 4 * std::size_t{i}));
        difat = LittleEndian32(bytes, header.SectorSize - 4);
    }
    // Cuts off the unused slots, in the header or the last DIFAT sector, before the range test
    // below would refuse them.
    sectors.resize(header.FatSectors);
    for (const std::uint32_t sector : sectors)
        if (sector >= sectorsInOutput)
            return std::nullopt;
    return sectors;
}

} // namespace

std::optional<TOleFat> TOleFat::Read(TFinishedOutput& output, const TOleHeader& header,
                                     std::uint32_t sectorsInOutput) {
    const std::optional<std::vector<std::uint32_t>> sectors =
        FatSectors(output, header, sectorsInOutput);
    if (!sectors)
        return std::nullopt;
    const std::uint64_t covered = std::uint64_t{header.FatSectors} * header.EntriesPerSector();
    TOleFat fat;
    fat.entries_.reserve(
        static_cast<std::size_t>(std::min<std::uint64_t>(covered, sectorsInOutput)));
    std::uint64_t index = 0;
    for (const std::uint32_t sector : *sectors) {
        const std::vector<std::uint8_t> bytes =
            BytesAt(output, header.SectorOffset(sector), header.SectorSize);
        if (bytes.size() < header.SectorSize)
            return std::nullopt;
        for (std::uint32_t i = 0; i < header.EntriesPerSector(); ++i, ++index) {
            const std::uint32_t entry = LittleEndian32(bytes, 4 * std::size_t{i});
            // The bound is what the FAT covers, not what the output holds, so a kept entry may
            // still point past the table. Code that follows links has to compare each with the
            // table's size.
            if (entry < OleDifatSector && entry >= covered)
                return std::nullopt;
            if (index < sectorsInOutput)
                fat.entries_.push_back(entry);
            else if (entry != OleFreeSector)
                fat.usesPastOutput_ = true;
        }
    }
    return fat;
}

std::uint32_t TOleFat::SectorsInUse() const {
    for (std::size_t sector = entries_.size(); sector > 0; --sector)
        if (entries_[sector - 1] != OleFreeSector)
            return static_cast<std::uint32_t>(sector);
    return 0;
}

} // namespace cofferly
