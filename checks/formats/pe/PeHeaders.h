#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cofferly {

// The PE signature's place and the COFF header behind it: the machine, the section count, the
// symbol table and the optional header's size.
inline constexpr std::size_t CoffHeaderSize = 20;
inline constexpr std::size_t PeSectionHeaderSize = 40;
inline constexpr std::size_t CoffSymbolSize = 18;

struct TCoffHeader {
    std::uint16_t SectionCount = 0;
    std::uint32_t SymbolTable = 0;
    std::uint32_t SymbolCount = 0;
    std::uint16_t OptionalHeaderSize = 0;
};

TCoffHeader ParseCoffHeader(std::span<const std::uint8_t> header);

// A data directory of the optional header: an address in the image, or, for the certificate
// table alone, an offset in the file; and a size.
struct TPeDirectory {
    std::uint32_t At = 0;
    std::uint32_t Size = 0;
};

// The optional header's fields that lay out the file.
struct TOptionalHeader {
    bool Wide = false;
    std::uint32_t SectionAlignment = 0;
    std::uint32_t FileAlignment = 0;
    std::uint32_t ImageSize = 0;
    std::uint32_t HeadersSize = 0;
    std::uint32_t Checksum = 0;
    std::vector<TPeDirectory> Directories;
};

// Where the optional header keeps its checksum, from its start.
inline constexpr std::size_t ChecksumAt = 64;
inline constexpr std::size_t CertificateDirectory = 4;

// The optional header's fields, where its magic is one of PE32's or PE32+'s and its size holds
// its fixed fields and the directories it counts; false otherwise, or when bytes end first.
bool ParseOptionalHeader(std::span<const std::uint8_t> bytes, std::uint16_t size,
                         TOptionalHeader& header);

struct TPeSection {
    std::uint32_t VirtualSize = 0;
    std::uint32_t VirtualAddress = 0;
    std::uint32_t RawSize = 0;
    std::uint32_t RawAt = 0;
    std::uint32_t Relocations = 0;
    std::uint16_t RelocationCount = 0;
    bool NameHolds = false;
};

TPeSection ParsePeSection(std::span<const std::uint8_t> entry);

} // namespace cofferly
