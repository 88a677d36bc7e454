#pragma once

#include "checks/Magic.h"
#include "engine/FileLayer.h"

#include <array>
#include <cstdint>
#include <optional>

namespace cofferly {

// The signature a compound file starts with.
inline constexpr std::array<TMagic, 1> OleMagic{{{0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"}}};

// Sector numbers with a meaning of their own in a compound file's allocation tables.
inline constexpr std::uint32_t OleDifatSector = 0xFFFFFFFC;
inline constexpr std::uint32_t OleEndOfChain = 0xFFFFFFFE;
inline constexpr std::uint32_t OleFreeSector = 0xFFFFFFFF;
inline constexpr std::size_t OleHeaderDifatEntries = 109;

// The header of a compound file (the OLE storage of .doc, .xls, .msi ...).
struct TOleHeader {
    std::uint32_t SectorSize = 0;
    bool Version4 = false;
    std::uint32_t FatSectors = 0;
    std::uint32_t FirstDirectorySector = 0;
    std::uint32_t FirstMiniFatSector = 0;
    std::uint32_t MiniFatSectors = 0;
    std::uint32_t FirstDifatSector = 0;
    std::uint32_t DifatSectors = 0;
    std::array<std::uint32_t, OleHeaderDifatEntries> Difat{};

    // The entries one sector of an allocation table holds.
    std::uint32_t EntriesPerSector() const { return SectorSize / 4; }
    // Where sector number sector starts: the header takes the first sector's room.
    std::int64_t SectorOffset(std::uint32_t sector) const {
        return (std::int64_t{sector} + 1) * SectorSize;
    }
};

// Whether the output starts with a compound file's signature.
bool StartsAsOle(TFinishedOutput& output);

// The header, when its fixed fields hold what every compound file's do: byte order FFFE, major
// version 3 or 4, sectors of 512 or 4096 bytes, mini sectors of 64, a mini stream cutoff of 4096,
// FAT sectors the DIFAT can list, and the header's DIFAT entries past the FAT's count unused.
std::optional<TOleHeader> ReadOleHeader(TFinishedOutput& output);

} // namespace cofferly
