/*
 * Walks the program header table and finds the furthest byte that the table and the segments lying
 * in the output take. The entry size and the room for count entries are tested first, and a
 * failure there ends the walk as broken before the table is read. Each entry is then parsed,
 * judged by itself with its flaw noted at the entry's own offset, and allowed to move the end.
 */
#include "ElfSegments.h"

#include "checks/OutputBytes.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace cofferly {
namespace {

// The segment types: the generic ones, then the ranges for systems and processors.
constexpr std::uint32_t LastGenericType = 7;
constexpr std::uint32_t FirstSystemType = 0x60000000;
constexpr std::uint32_t LastProcessorType = 0x7FFFFFFF;
// The flags: read, write, execute, and the masks for systems and processors.
constexpr std::uint32_t KnownFlags = 0xFFF00007;
constexpr std::uint32_t LoadSegment = 1;

// Why the program header is odd, or null when it is not.
const char* SegmentFlaw(const TElfSegment& segment) {
    if (segment.Type > LastGenericType &&
        (segment.Type < FirstSystemType || segment.Type > LastProcessorType))
        return "segment type";
    if ((segment.Flags & ~KnownFlags) != 0)
        return "segment flags";
    // Alignments of 0 and 1 pass as no alignment; has_single_bit is false for 0, so the second
    // test lets it through.
    if (!std::has_single_bit(segment.Alignment) && segment.Alignment > 1)
        return "segment alignment";
    // Offset and address must leave the same remainder: with alignment 0x1000, offset 0x1234 fits
    // address 0x401234, as both leave 0x234. Testing for more than 1 first keeps the modulo from
    // dividing by zero.
    if (segment.Type == LoadSegment &&
        (segment.FileSize > segment.MemorySize ||
         (segment.Alignment > 1 &&
          segment.Offset % segment.Alignment != segment.Address % segment.Alignment)))
        return "loaded segment";
    return nullptr;
}

} // namespace

TElfSegmentWalk WalkElfSegments(TFinishedOutput& output, const TElfForm& form,
                                const TElfHeader& header, std::uint32_t count, TFlawSpread& flaws,
                                TFormatEnd& broken) {
    TElfSegmentWalk walk;
    if (header.ProgramTable == 0 || count == 0)
        return walk;
    const std::size_t entrySize = form.ProgramHeaderSize();
    if (header.ProgramEntrySize != entrySize) {
        broken = TFormatEnd::Broken("program header size", bkOnePlace);
        return walk;
    }
    const auto size = static_cast<std::uint64_t>(output.Size());
    const std::uint64_t at = header.ProgramTable;
    // With 1000 bytes and the table at 64, 936 / 56 gives room for 16 wide entries. Testing at
    // first keeps the subtraction from wrapping.
    if (at > size || (size - at) / entrySize < count) {
        broken = TFormatEnd::Broken("program header table", bkOnePlace);
        return walk;
    }
    walk.Present = true;
    const auto tableAt = static_cast<std::int64_t>(at);
    walk.End = tableAt + static_cast<std::int64_t>(count * entrySize);
    const std::vector<std::uint8_t> table = BytesAt(output, tableAt, count * entrySize);
    for (std::size_t i = 0; i < count; ++i) {
        const TElfSegment segment =
            ParseElfSegment(form, std::span(table).subspan(i * entrySize, entrySize));
        if (const char* flaw = SegmentFlaw(segment))
            flaws.Note(tableAt + static_cast<std::int64_t>(i * entrySize), flaw);
        if (segment.FileSize == 0)
            continue;
        // Such a segment breaks nothing here: it sets PastOutput for the caller and leaves the end
        // alone.
        if (segment.Offset > size || size - segment.Offset < segment.FileSize) {
            walk.PastOutput = true;
            continue;
        }
        walk.End = std::max(walk.End, static_cast<std::int64_t>(segment.Offset + segment.FileSize));
    }
    return walk;
}

} // namespace cofferly
