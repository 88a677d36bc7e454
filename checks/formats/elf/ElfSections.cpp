#include "ElfSections.h"

#include "checks/OutputBytes.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace cofferly {
namespace {

// More sections than the table of any file the tools write holds; a table claiming more is read
// no further, and the end left open.
constexpr std::uint64_t MaxSections = 1 << 20;
// More bytes of section names than any file holds; longer name tables are not compared.
constexpr std::uint64_t MaxNameTableSize = 16 << 20;
constexpr std::size_t MaxNameLength = 4096;

// The section types: the generic ones, then the ranges for systems, processors and users.
constexpr std::uint32_t LastGenericType = 0x1F;
constexpr std::uint32_t FirstSystemType = 0x60000000;
// The flags: the generic ones, and the masks for systems and processors.
constexpr std::uint64_t KnownFlags = 0xFFF00FFF;

constexpr std::uint32_t SymbolTable = 2;
constexpr std::uint32_t RelocationsWithAddends = 4;
constexpr std::uint32_t DynamicSection = 6;
constexpr std::uint32_t Relocations = 9;
constexpr std::uint32_t DynamicSymbols = 11;

// The size of one entry of a table section of a known type, for the class; 0 for other types.
std::uint64_t EntrySizeOf(std::uint32_t type, bool wide) {
    switch (type) {
    case SymbolTable:
    case DynamicSymbols:
        return wide ? 24 : 16;
    case RelocationsWithAddends:
        return wide ? 24 : 12;
    case Relocations:
    case DynamicSection:
        return wide ? 16 : 8;
    default:
        return 0;
    }
}

bool TakesFileBytes(const TElfSection& section) {
    return section.Type != ElfNoBits && section.Type != ElfNullSection && section.Size > 0;
}

// Whether the name at offset in the name table is printable and ends inside it, no longer than
// any section's name.
bool NameHolds(std::span<const std::uint8_t> names, std::uint32_t offset) {
    const std::size_t end =
        std::min<std::size_t>(names.size(), std::size_t{offset} + MaxNameLength);
    for (std::size_t at = offset; at < end; ++at) {
        if (names[at] == 0)
            return true;
        if (names[at] < 0x20 || names[at] == 0x7F)
            return false;
    }
    return false;
}

// Why the section header at index is odd, or null when it is not.
const char* SectionFlaw(const TElfSection& section, std::size_t index, std::uint64_t count,
                        bool wide, std::span<const std::uint8_t> names) {
    if (index == 0)
        return section.Type != ElfNullSection || section.Name != 0 || section.Flags != 0 ||
                       section.Offset != 0 || section.Alignment != 0 || section.EntrySize != 0
                   ? "first section header"
                   : nullptr;
    if (section.Type > LastGenericType && section.Type < FirstSystemType)
        return "section type";
    if ((section.Flags & ~KnownFlags) != 0)
        return "section flags";
    if (!std::has_single_bit(section.Alignment) && section.Alignment != 0)
        return "section alignment";
    if (section.Link >= count)
        return "section link";
    const std::uint64_t entrySize = EntrySizeOf(section.Type, wide);
    if (entrySize != 0 && section.EntrySize != entrySize)
        return "section entry size";
    if (!names.empty() && !NameHolds(names, section.Name))
        return "section name";
    return nullptr;
}

// The name table's bytes where it is a string table inside the output, of a size worth reading;
// none otherwise.
std::vector<std::uint8_t> NameTable(TFinishedOutput& output, const TElfSection& table) {
    const auto size = static_cast<std::uint64_t>(output.Size());
    if (table.Type != ElfStringTable || table.Size > MaxNameTableSize || table.Offset > size ||
        size - table.Offset < table.Size)
        return {};
    return BytesAt(output, static_cast<std::int64_t>(table.Offset),
                   static_cast<std::size_t>(table.Size));
}

// Notes every section whose bytes begin inside another's.
void NoteOverlaps(const std::vector<TElfSection>& sections, std::int64_t tableAt,
                  std::size_t entrySize, TFlawSpread& flaws) {
    std::vector<std::size_t> order;
    for (std::size_t i = 1; i < sections.size(); ++i)
        if (TakesFileBytes(sections[i]))
            order.push_back(i);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sections[a].Offset < sections[b].Offset;
    });
    std::uint64_t reached = 0;
    for (const std::size_t i : order) {
        if (sections[i].Offset < reached)
            flaws.Note(tableAt + static_cast<std::int64_t>(i * entrySize), "sections overlap");
        reached = std::max(reached, sections[i].Offset + sections[i].Size);
    }
}

} // namespace

TElfSectionWalk WalkElfSections(TFinishedOutput& output, const TElfForm& form,
                                const TElfHeader& header, TFlawSpread& flaws, TFormatEnd& broken) {
    TElfSectionWalk walk;
    if (header.SectionTable == 0)
        return walk;
    const std::size_t entrySize = form.SectionHeaderSize();
    if (header.SectionEntrySize != entrySize) {
        broken = TFormatEnd::Broken("section header size", bkOnePlace);
        return walk;
    }
    const auto size = static_cast<std::uint64_t>(output.Size());
    const std::uint64_t at = header.SectionTable;
    if (at < form.FileHeaderSize() || at > size || size - at < entrySize) {
        broken = TFormatEnd::Broken("section header table", bkOnePlace);
        return walk;
    }
    const auto tableAt = static_cast<std::int64_t>(at);
    walk.First = ParseElfSection(form, BytesAt(output, tableAt, entrySize));
    const std::uint64_t count = header.SectionCount != 0 ? header.SectionCount : walk.First.Size;
    if (count == 0)
        return walk;
    if (count > (size - at) / entrySize) {
        broken = TFormatEnd::Broken("section header table", bkOnePlace);
        return walk;
    }
    const std::uint32_t nameIndex =
        header.NameTable == ExtendedNameTable ? walk.First.Link : header.NameTable;
    if (nameIndex >= count) {
        broken = TFormatEnd::Broken("section name table index", bkOnePlace);
        return walk;
    }
    walk.Present = true;
    walk.End = tableAt + static_cast<std::int64_t>(count * entrySize);
    if (count > MaxSections) {
        walk.Open = true;
        return walk;
    }
    const std::vector<std::uint8_t> table =
        BytesAt(output, tableAt, static_cast<std::size_t>(count * entrySize));
    std::vector<TElfSection> sections;
    sections.reserve(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const TElfSection section =
            ParseElfSection(form, std::span(table).subspan(i * entrySize, entrySize));
        if (TakesFileBytes(section) && i > 0 &&
            (section.Offset > size || size - section.Offset < section.Size)) {
            broken = TFormatEnd::Broken("section outside the file", bkOnePlace);
            return walk;
        }
        sections.push_back(section);
    }
    const std::vector<std::uint8_t> names =
        nameIndex != 0 ? NameTable(output, sections[nameIndex]) : std::vector<std::uint8_t>{};
    if (nameIndex != 0 && sections[nameIndex].Type != ElfStringTable)
        flaws.Note(tableAt + static_cast<std::int64_t>(nameIndex * entrySize),
                   "section name table type");
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (const char* flaw = SectionFlaw(sections[i], i, count, form.Wide, names))
            flaws.Note(tableAt + static_cast<std::int64_t>(i * entrySize), flaw);
        if (i > 0 && TakesFileBytes(sections[i]))
            walk.End = std::max(walk.End,
                                static_cast<std::int64_t>(sections[i].Offset + sections[i].Size));
    }
    NoteOverlaps(sections, tableAt, entrySize, flaws);
    return walk;
}

} // namespace cofferly
