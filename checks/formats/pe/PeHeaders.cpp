/*
 * Decodes the fixed little-endian layouts of a PE file's headers into plain structs, from bytes
 * the caller has already read. The COFF header gives the optional header's size, which
 * ParseOptionalHeader needs to bound its directories. Only that parser reports failure; the other
 * two expect a full header or entry.
 */
#include "PeHeaders.h"

#include "checks/ByteOrder.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::uint16_t Pe32Magic = 0x10B;
constexpr std::uint16_t Pe32PlusMagic = 0x20B;
// Where the fixed fields end and the directories start, for PE32 and PE32+.
constexpr std::size_t Pe32Fixed = 96;
constexpr std::size_t Pe32PlusFixed = 112;
constexpr std::size_t DirectorySize = 8;
constexpr std::size_t NameWidth = 8;

// A section name: printable bytes, then NULs to its width.
bool NameHolds(std::span<const std::uint8_t> name) {
    // A name filling all eight bytes has no NUL, so end is name.end() and the second test passes
    // on an empty range. A byte after the first NUL fails it.
    const auto end = std::find(name.begin(), name.end(), 0);
    return std::all_of(name.begin(), end, [](std::uint8_t b) { return b >= 0x20 && b < 0x7F; }) &&
           std::all_of(end, name.end(), [](std::uint8_t b) { return b == 0; });
}

} // namespace

TCoffHeader ParseCoffHeader(std::span<const std::uint8_t> header) {
    return {LittleEndian16(header, 2), LittleEndian32(header, 8), LittleEndian32(header, 12),
            LittleEndian16(header, 16)};
}

bool ParseOptionalHeader(std::span<const std::uint8_t> bytes, std::uint16_t size,
                         TOptionalHeader& header) {
    if (bytes.size() < 2)
        return false;
    const std::uint16_t magic = LittleEndian16(bytes);
    if (magic != Pe32Magic && magic != Pe32PlusMagic)
        return false;
    header.Wide = magic == Pe32PlusMagic;
    const std::size_t fixed = header.Wide ? Pe32PlusFixed : Pe32Fixed;
    // This also keeps size - fixed below from wrapping.
    if (size < fixed || bytes.size() < fixed)
        return false;
    header.SectionAlignment = LittleEndian32(bytes, 32);
    header.FileAlignment = LittleEndian32(bytes, 36);
    header.ImageSize = LittleEndian32(bytes, 56);
    header.HeadersSize = LittleEndian32(bytes, 60);
    header.Checksum = LittleEndian32(bytes, ChecksumAt);
    // The directory count is the last fixed field, at 92 for PE32 and 108 for PE32+.
    const std::uint32_t count = LittleEndian32(bytes, fixed - 4);
    // Dividing bounds count before it is multiplied: a PE32 size of 224 leaves 128 bytes, room for
    // 16 directories.
    if (count > (size - fixed) / DirectorySize || bytes.size() < fixed + count * DirectorySize)
        return false;
    // Directories are appended, so header must come in with none.
    for (std::size_t i = 0; i < count; ++i)
        header.Directories.push_back({LittleEndian32(bytes, fixed + i * DirectorySize),
                                      LittleEndian32(bytes, fixed + i * DirectorySize + 4)});
    return true;
}

TPeSection ParsePeSection(std::span<const std::uint8_t> entry) {
    return {LittleEndian32(entry, 8),         LittleEndian32(entry, 12), LittleEndian32(entry, 16),
            LittleEndian32(entry, 20),        LittleEndian32(entry, 24), LittleEndian16(entry, 32),
            NameHolds(entry.first(NameWidth))};
}

} // namespace cofferly
