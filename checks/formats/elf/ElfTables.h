#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// How an ELF file stores its numbers: 32- or 64-bit addresses and offsets (the class), least or
// most significant byte first (the data encoding).
struct TElfForm {
    bool Wide = true;
    bool Big = false;

    std::uint64_t Number(std::span<const std::uint8_t> bytes, std::size_t at,
                         std::size_t width) const;
    std::size_t AddressWidth() const { return Wide ? 8 : 4; }
    std::size_t FileHeaderSize() const { return Wide ? 64 : 52; }
    std::size_t SectionHeaderSize() const { return Wide ? 64 : 40; }
    std::size_t ProgramHeaderSize() const { return Wide ? 56 : 32; }
};

// The form that the identification bytes at the file's start give; nothing for other bytes.
std::optional<TElfForm> ElfFormOf(std::span<const std::uint8_t> head);

// The ELF header's fields that lay out the file.
struct TElfHeader {
    std::uint16_t Type = 0;
    std::uint32_t Version = 0;
    std::uint64_t ProgramTable = 0;
    std::uint64_t SectionTable = 0;
    std::uint16_t HeaderSize = 0;
    std::uint16_t ProgramEntrySize = 0;
    std::uint32_t ProgramCount = 0;
    std::uint16_t SectionEntrySize = 0;
    std::uint64_t SectionCount = 0;
    std::uint32_t NameTable = 0;
};

// The header's fields from head, which holds the whole header.
TElfHeader ParseElfHeader(const TElfForm& form, std::span<const std::uint8_t> head);

// The counts that do not fit the header's 16-bit fields are kept in the first section header:
// the section count in its size, the name table's index in its link, the program header count in
// its info.
inline constexpr std::uint32_t ExtendedProgramCount = 0xFFFF;
inline constexpr std::uint32_t ExtendedNameTable = 0xFFFF;

struct TElfSection {
    std::uint32_t Name = 0;
    std::uint32_t Type = 0;
    std::uint64_t Flags = 0;
    std::uint64_t Address = 0;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    std::uint32_t Link = 0;
    std::uint32_t Info = 0;
    std::uint64_t Alignment = 0;
    std::uint64_t EntrySize = 0;
};

TElfSection ParseElfSection(const TElfForm& form, std::span<const std::uint8_t> entry);

struct TElfSegment {
    std::uint32_t Type = 0;
    std::uint32_t Flags = 0;
    std::uint64_t Offset = 0;
    std::uint64_t Address = 0;
    std::uint64_t FileSize = 0;
    std::uint64_t MemorySize = 0;
    std::uint64_t Alignment = 0;
};

TElfSegment ParseElfSegment(const TElfForm& form, std::span<const std::uint8_t> entry);

// Section types whose bytes take no room in the file, or that have none.
inline constexpr std::uint32_t ElfNullSection = 0;
inline constexpr std::uint32_t ElfNoBits = 8;
inline constexpr std::uint32_t ElfStringTable = 3;

} // namespace cofferly
