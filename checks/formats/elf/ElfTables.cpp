/*
 * Turns raw ELF bytes into plain structures, whatever the file's class and byte order. ElfFormOf
 * reads both from the identification bytes, and the form it gives must be passed to the parsers,
 * which take each field through TElfForm::Number. The parsers judge nothing: they widen values and
 * leave checks of sizes, offsets and counts to their callers.
 */
#include "ElfTables.h"

#include "checks/ByteOrder.h"

namespace cofferly {
namespace {

constexpr std::size_t ClassAt = 4;
constexpr std::size_t DataAt = 5;
constexpr std::uint8_t Class32 = 1;
constexpr std::uint8_t Class64 = 2;
constexpr std::uint8_t LittleData = 1;
constexpr std::uint8_t BigData = 2;

} // namespace

// The field must lie inside bytes, as subspan does not check its range; callers pass a whole
// header or a whole table entry.
std::uint64_t TElfForm::Number(std::span<const std::uint8_t> bytes, std::size_t at,
                               std::size_t width) const {
    const auto field = bytes.subspan(at, width);
    return Big ? BigEndianOfLength(field) : LittleEndianOfLength(field);
}

std::optional<TElfForm> ElfFormOf(std::span<const std::uint8_t> head) {
    // Byte 5 is the last one read, so at least six bytes are needed.
    if (head.size() <= DataAt)
        return std::nullopt;
    const std::uint8_t elfClass = head[ClassAt];
    const std::uint8_t data = head[DataAt];
    if ((elfClass != Class32 && elfClass != Class64) || (data != LittleData && data != BigData))
        return std::nullopt;
    return TElfForm{elfClass == Class64, data == BigData};
}

TElfHeader ParseElfHeader(const TElfForm& form, std::span<const std::uint8_t> head) {
    const std::size_t a = form.AddressWidth();
    // The fields behind the entry point and the two table offsets move with the address width.
    const std::size_t tables = 24 + a;
    // The 4 steps over the flags word between the section table's offset and the sizes. For 64-bit
    // files tables is 32 and sizes 52; for 32-bit files they are 28 and 40.
    const std::size_t sizes = tables + 2 * a + 4;
    TElfHeader header;
    header.Type = static_cast<std::uint16_t>(form.Number(head, 16, 2));
    header.Version = static_cast<std::uint32_t>(form.Number(head, 20, 4));
    header.ProgramTable = form.Number(head, tables, a);
    header.SectionTable = form.Number(head, tables + a, a);
    header.HeaderSize = static_cast<std::uint16_t>(form.Number(head, sizes, 2));
    header.ProgramEntrySize = static_cast<std::uint16_t>(form.Number(head, sizes + 2, 2));
    // Counts and the name table index are kept as stored; a value that points to the first section
    // header is not resolved here.
    header.ProgramCount = static_cast<std::uint32_t>(form.Number(head, sizes + 4, 2));
    header.SectionEntrySize = static_cast<std::uint16_t>(form.Number(head, sizes + 6, 2));
    header.SectionCount = form.Number(head, sizes + 8, 2);
    header.NameTable = static_cast<std::uint32_t>(form.Number(head, sizes + 10, 2));
    return header;
}

TElfSection ParseElfSection(const TElfForm& form, std::span<const std::uint8_t> entry) {
    const std::size_t a = form.AddressWidth();
    TElfSection section;
    section.Name = static_cast<std::uint32_t>(form.Number(entry, 0, 4));
    section.Type = static_cast<std::uint32_t>(form.Number(entry, 4, 4));
    // From here on offsets grow with the address width: the file offset lies at 24 in a 64-bit
    // entry and at 16 in a 32-bit one, and the last field ends at 64 or 40, the entry's size.
    section.Flags = form.Number(entry, 8, a);
    section.Address = form.Number(entry, 8 + a, a);
    section.Offset = form.Number(entry, 8 + 2 * a, a);
    section.Size = form.Number(entry, 8 + 3 * a, a);
    section.Link = static_cast<std::uint32_t>(form.Number(entry, 8 + 4 * a, 4));
    section.Info = static_cast<std::uint32_t>(form.Number(entry, 12 + 4 * a, 4));
    section.Alignment = form.Number(entry, 16 + 4 * a, a);
    section.EntrySize = form.Number(entry, 16 + 5 * a, a);
    return section;
}

TElfSegment ParseElfSegment(const TElfForm& form, std::span<const std::uint8_t> entry) {
    TElfSegment segment;
    segment.Type = static_cast<std::uint32_t>(form.Number(entry, 0, 4));
    // The two classes order their fields differently: the flags come second in a 64-bit entry, but
    // behind the memory size in a 32-bit one. The physical address, at 24 or 12, is skipped.
    if (form.Wide) {
        segment.Flags = static_cast<std::uint32_t>(form.Number(entry, 4, 4));
        segment.Offset = form.Number(entry, 8, 8);
        segment.Address = form.Number(entry, 16, 8);
        segment.FileSize = form.Number(entry, 32, 8);
        segment.MemorySize = form.Number(entry, 40, 8);
        segment.Alignment = form.Number(entry, 48, 8);
        return segment;
    }
    segment.Offset = form.Number(entry, 4, 4);
    segment.Address = form.Number(entry, 8, 4);
    segment.FileSize = form.Number(entry, 16, 4);
    segment.MemorySize = form.Number(entry, 20, 4);
    segment.Flags = static_cast<std::uint32_t>(form.Number(entry, 24, 4));
    segment.Alignment = form.Number(entry, 28, 4);
    return segment;
}

} // namespace cofferly
