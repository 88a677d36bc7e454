/*
 * Recognises a compound file by its signature and decodes its fixed 512-byte header into a
 * TOleHeader. The two steps are separate: ReadOleHeader does not look at the signature, so
 * StartsAsOle has to be asked first. Sector numbers are copied as they stand, and the code that
 * follows them checks their range.
 */
#include "OleHeader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 512;
constexpr std::uint32_t ByteOrder = 0xFFFE;
constexpr std::uint32_t MiniSectorShift = 6;
constexpr std::uint32_t MiniStreamCutoff = 4096;
constexpr std::size_t DifatAt = 76;

bool IsUnused(std::uint32_t entry) {
    return entry == OleFreeSector || entry == OleEndOfChain;
}

} // namespace

bool StartsAsOle(TFinishedOutput& output) {
    return HoldsMagic(OleMagic, BytesAt(output, 0, OleMagic[0].Bytes.size()));
}

std::optional<TOleHeader> ReadOleHeader(TFinishedOutput& output) {
    // 512 bytes are enough for either sector size, as the 109 DIFAT entries from byte 76 end
    // exactly there.
    const std::vector<std::uint8_t> bytes = BytesAt(output, 0, HeaderSize);
    if (bytes.size() < HeaderSize)
        return std::nullopt;
    const std::uint32_t version = LittleEndian16(bytes, 26);
    const std::uint32_t sectorShift = LittleEndian16(bytes, 30);
    if (LittleEndian16(bytes, 28) != ByteOrder || (version != 3 && version != 4) ||
        (sectorShift != 9 && sectorShift != 12) || LittleEndian16(bytes, 32) != MiniSectorShift ||
        LittleEndian32(bytes, 56) != MiniStreamCutoff)
        return std::nullopt;
    TOleHeader header;
    header.SectorSize = 1U << sectorShift;
    header.Version4 = version == 4;
    header.FatSectors = LittleEndian32(bytes, 44);
    header.FirstDirectorySector = LittleEndian32(bytes, 48);
    header.FirstMiniFatSector = LittleEndian32(bytes, 60);
    header.MiniFatSectors = LittleEndian32(bytes, 64);
    header.FirstDifatSector = LittleEndian32(bytes, 68);
    header.DifatSectors = LittleEndian32(bytes, 72);
    for (std::size_t i = 0; i < OleHeaderDifatEntries; ++i)
        header.Difat[i] = LittleEndian32(bytes, DifatAt + 4 * i);
    // One entry of each DIFAT sector is its link to the next, hence the - 1: two such sectors of
    // 512 bytes give 109 + 2 * 127 = 363. The sum is done in 64 bits because a large sector count
    // would overflow 32.
    const std::uint64_t listable = OleHeaderDifatEntries + std::uint64_t{header.DifatSectors} *
                                                               (header.EntriesPerSector() - 1);
    // Capped at the array's size, so that begin() + listed stays within it when DIFAT sectors list
    // the rest.
    const auto listed = static_cast<std::ptrdiff_t>(
        std::min<std::uint64_t>(header.FatSectors, OleHeaderDifatEntries));
    if (header.FatSectors == 0 || header.FatSectors > listable ||
        !std::all_of(header.Difat.begin() + listed, header.Difat.end(), IsUnused))
        return std::nullopt;
    return header;
}

} // namespace cofferly
