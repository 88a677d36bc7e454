/*
 * Judges an ELF file by its header, its sections and its segments, and takes the furthest end
 * among them. Contradictions return a broken verdict at once, while odd fields are collected in
 * one TFlawSpread that judges the final result. Sections are walked before segments, because the
 * first section may hold the real program header count.
 */
#include "ElfReader.h"

#include "ElfSections.h"
#include "ElfSegments.h"
#include "ElfTables.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <vector>

namespace cofferly {
namespace {

// The size of the 64-bit header; a 32-bit one fills only the first 52 bytes.
constexpr std::size_t LargestFileHeader = 64;
constexpr std::size_t PaddingAt = 9;
constexpr std::size_t IdentSize = 16;
constexpr std::uint32_t CurrentVersion = 1;
// The file types: none, relocatable, executable, shared object, core; then the ranges for
// systems and processors.
constexpr std::uint16_t LastGenericType = 4;
constexpr std::uint16_t FirstSystemType = 0xFE00;

bool HoldsElfMagic(std::span<const std::uint8_t> head) {
    return HoldsMagic(Elf64LittleMagic, head) || HoldsMagic(Elf64BigMagic, head) ||
           HoldsMagic(Elf32LittleMagic, head) || HoldsMagic(Elf32BigMagic, head);
}

// Notes the file header's odd fields: padding in the identification that is not zero, a version
// or a file type none uses.
void NoteHeaderFlaws(std::span<const std::uint8_t> head, const TElfHeader& header,
                     TFlawSpread& flaws) {
    // Covers bytes 9 to 15. The head must hold at least IdentSize bytes, which Read makes sure of
    // by checking the header size first.
    if (std::any_of(head.begin() + PaddingAt, head.begin() + IdentSize,
                    [](std::uint8_t b) { return b != 0; }))
        flaws.Note(PaddingAt, "identification padding");
    if (header.Version != CurrentVersion)
        flaws.Note(20, "file version");
    if (header.Type > LastGenericType && header.Type < FirstSystemType)
        flaws.Note(16, "file type");
}

} // namespace

TFormatEnd TElfReader::Read(TFinishedOutput& output, const TFormatRead&) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, LargestFileHeader);
    if (!HoldsElfMagic(head))
        return TFormatEnd::Other();
    const TElfForm form = *ElfFormOf(head);
    // A header cut short is not called broken; the whole output is taken, unsettled.
    if (head.size() < form.FileHeaderSize())
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    const TElfHeader header = ParseElfHeader(form, head);
    if (header.HeaderSize != form.FileHeaderSize())
        return TFormatEnd::Broken("file header size", bkOnePlace);
    TFlawSpread flaws;
    NoteHeaderFlaws(head, header, flaws);
    // Both walks report a broken structure through this, so it is checked after each.
    TFormatEnd broken;
    const TElfSectionWalk sections = WalkElfSections(output, form, header, flaws, broken);
    if (broken.Verdict == fvBroken)
        return broken;
    // ExtendedProgramCount marks a count too large for the header's 16-bit field, kept in the
    // first section's Info instead. Without sections the header's value is used as it stands.
    const std::uint32_t programCount =
        header.ProgramCount == ExtendedProgramCount && sections.Present ? sections.First.Info
                                                                        : header.ProgramCount;
    const TElfSegmentWalk segments =
        WalkElfSegments(output, form, header, programCount, flaws, broken);
    if (broken.Verdict == fvBroken)
        return broken;
    // Without sections, a segment past the output is no contradiction but leaves the end unsettled
    // below.
    if (segments.PastOutput && sections.Present)
        return TFormatEnd::Broken("segment outside the file", bkOnePlace);
    const bool settled =
        sections.Present ? !sections.Open : segments.Present && !segments.PastOutput;
    // The file header's size is the floor, for when neither walk finds a later end.
    const std::int64_t end =
        std::max({static_cast<std::int64_t>(form.FileHeaderSize()), sections.End, segments.End});
    return flaws.Judge(settled ? TFormatEnd::Ends(end)
                               : TFormatEnd::Ends(output.Size(), ecUnsettled));
}

} // namespace cofferly
