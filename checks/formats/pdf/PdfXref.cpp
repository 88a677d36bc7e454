/*
 * Collects the entries of a PDF's cross-reference sections, following the links from one section
 * to the next. ReadFrom keeps a stack of offsets; Section sends each to Table or Stream, which
 * append to entries_ and return the offsets that Named found in the trailer or stream dictionary.
 * The first flaw met is kept in broken_, and reading goes on where it can. The sections share one
 * budget of entries, and encrypted_ stays set once a dictionary with /Encrypt was seen.
 */
#include "PdfXref.h"

#include "PdfDictionary.h"
#include "PdfText.h"
#include "checks/Magic.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>
#include <span>

namespace cofferly {
namespace {

constexpr std::size_t MostSections = 64;
constexpr std::size_t EntrySize = 20;
constexpr std::size_t ShortEntrySize = 19;
constexpr std::size_t LineLook = 64;
constexpr std::size_t DictionaryLook = 4096;
constexpr std::array<TMagic, 1> TrailerKeyword{{{0, "trailer"}}};
constexpr std::array<TMagic, 1> XrefType{{{0, "/XRef"}}};

// Whether a classic entry is "oooooooooo ggggg n" or "... f" and its end-of-line: two bytes, as
// written by the book, or one, as some writers have it.
bool IsWellFormed(std::string_view entry) {
    const auto digits = [&](std::size_t from, std::size_t count) {
        return SkipPdfDigits(entry.substr(0, from + count), from) == from + count;
    };
    // The min keeps substr from throwing when the entry is cut off before its end-of-line.
    const std::string_view end = entry.substr(std::min(entry.size(), std::size_t{18}));
    return entry.size() >= ShortEntrySize && digits(0, 10) && entry[10] == ' ' && digits(11, 5) &&
           entry[16] == ' ' && (entry[17] == 'n' || entry[17] == 'f') &&
           (end == " \r" || end == " \n" || end == "\r\n" ||
            (entry.size() == ShortEntrySize && (end == "\r" || end == "\n")));
}

// The size of the entries of a subsection whose first entry text starts: 19 when its end-of-line
// is one byte followed by the next entry's first digit.
std::size_t EntrySizeOf(std::string_view text) {
    // With CR LF the byte at 19 is LF, no digit, so the size stays 20; with a lone LF the next
    // entry's first digit stands there.
    const bool shortLine = text.size() > EntrySize && (text[18] == '\r' || text[18] == '\n') &&
                           text[19] >= '0' && text[19] <= '9';
    return shortLine ? ShortEntrySize : EntrySize;
}

} // namespace

std::vector<std::int64_t> TPdfXref::Named(const TPdfDictionary& dictionary) {
    encrypted_ = encrypted_ || !dictionary.Value("/Encrypt").empty();
    std::vector<std::int64_t> offsets;
    // ReadFrom takes offsets from the back, so a section's /XRefStm is read before its /Prev.
    for (const std::string_view key : {"/Prev", "/XRefStm"})
        if (const std::optional<std::int64_t> offset = dictionary.Number(key))
            offsets.push_back(*offset);
    return offsets;
}

void TPdfXref::Break(std::string_view reason, TBreak kind) {
    // Later flaws are dropped, so the caller sees the one met first.
    if (!broken_)
        broken_ = TFormatEnd::Broken(reason, kind);
}

void TPdfXref::ReadFrom(std::int64_t offset) {
    std::vector<std::int64_t> pending{offset};
    std::vector<std::int64_t> read;
    while (!pending.empty() && read.size() < MostSections && entries_.size() < budget_) {
        const std::int64_t next = pending.back();
        pending.pop_back();
        // Offsets come from the document, so those outside the output are dropped. One already
        // read is skipped, which stops sections that link back to each other from going round.
        if (next < 0 || next >= output_.Size() ||
            std::find(read.begin(), read.end(), next) != read.end())
            continue;
        read.push_back(next);
        const std::vector<std::int64_t> named = Section(next);
        pending.insert(pending.end(), named.begin(), named.end());
    }
}

std::vector<std::int64_t> TPdfXref::Section(std::int64_t offset) {
    const std::vector<std::uint8_t> head = BytesAt(output_, offset, LineLook);
    return PdfAsText(head).starts_with("xref") ? Table(offset) : Stream(offset);
}

std::vector<std::int64_t> TPdfXref::Table(std::int64_t offset) {
    // Steps over "xref"; each round of the loop then reads one subsection or the trailer.
    offset += 4;
    for (;;) {
        const std::vector<std::uint8_t> lineBytes = BytesAt(output_, offset, LineLook);
        const std::string_view line = PdfAsText(lineBytes);
        const std::size_t at = SkipPdfSpace(line, 0);
        if (line.substr(at).starts_with("trailer")) {
            const std::vector<std::uint8_t> bytes =
                BytesAt(output_, offset + static_cast<std::int64_t>(at) + 7, DictionaryLook);
            const std::optional<TPdfDictionary> trailer = TPdfDictionary::Read(PdfAsText(bytes), 0);
            if (!trailer)
                Break("trailer", bkOnePlace);
            // The trailer's tokens point into bytes, which ends with this block, so Named hands
            // back plain numbers.
            return trailer ? Named(*trailer) : std::vector<std::int64_t>{};
        }
        const std::optional<TPdfNumber> first = PdfNumberAt(line, at);
        const std::optional<TPdfNumber> count =
            first ? PdfNumberAt(line, SkipPdfSpace(line, first->End)) : std::nullopt;
        if (!count) {
            if (MagicGarbled(TrailerKeyword, std::span(lineBytes).subspan(at)))
                Break("trailer", bkMagic);
            return {};
        }
        // Moves to the first entry: for "\n0 3\n" the count ends at 4 and the offset moves by 5.
        offset += static_cast<std::int64_t>(SkipPdfSpace(line, count->End));
        const std::size_t size = EntrySizeOf(PdfAsText(BytesAt(output_, offset, EntrySize + 1)));
        // The count is only what the document says, so it is held to what fits before the entries
        // are read: with 2000 bytes left and a size of 20, at most 100.
        const std::int64_t room =
            std::max<std::int64_t>(0, output_.Size() - offset) / static_cast<std::int64_t>(size);
        const std::size_t entries = std::min(static_cast<std::size_t>(std::min(count->Value, room)),
                                             budget_ - entries_.size());
        const std::vector<std::uint8_t> bytes = BytesAt(output_, offset, entries * size);
        const std::string_view text = PdfAsText(bytes);
        for (std::size_t i = 0; i < entries; ++i) {
            const std::string_view entry = text.substr(std::min(i * size, text.size()), size);
            const std::int64_t object = first->Value + static_cast<std::int64_t>(i);
            // An offset of -1 marks a malformed entry, which ReadPdfObjectHead later reports as
            // not found. Past this test the first ten bytes are digits, so PdfNumberAt yields a
            // number. Free entries and those with offset 0 are left out and use none of the
            // budget.
            if (!IsWellFormed(entry))
                entries_.push_back({object, -1});
            else if (entry[17] == 'n' && PdfNumberAt(entry, 0)->Value != 0)
                entries_.push_back({object, PdfNumberAt(entry, 0)->Value});
        }
        // The budget or the output ran out inside this subsection, so offset cannot be moved to
        // the next header and the trailer is not reached.
        if (entries < static_cast<std::size_t>(count->Value))
            return {};
        offset += static_cast<std::int64_t>(entries * size);
    }
}

std::vector<std::int64_t> TPdfXref::Stream(std::int64_t offset) {
    const std::vector<std::uint8_t> bytes = BytesAt(output_, offset, DictionaryLook);
    const std::string_view text = PdfAsText(bytes);
    const std::optional<TPdfNumber> number = PdfNumberAt(text, 0);
    // The number just read is passed back as the expected one, so the object may have any number.
    const std::optional<std::size_t> header =
        number ? PdfObjectHeader(text, number->Value) : std::nullopt;
    const std::optional<TPdfDictionary> dictionary =
        header ? TPdfDictionary::Read(text, *header) : std::nullopt;
    // An object whose dictionary does not open is no object a writer wrote.
    if (header && !dictionary && !text.substr(SkipPdfSpace(text, *header)).starts_with("<<"))
        Break("cross-reference stream dictionary", bkOnePlace);
    const std::span<const std::string_view> type =
        dictionary ? dictionary->Value("/Type") : std::span<const std::string_view>{};
    // Must come before the test below, which leaves without noting a flaw when the type is
    // something else altogether.
    if (type.size() == 1 && type[0] != "/XRef" && MagicGarbled(XrefType, PdfAsBytes(type[0])))
        Break("cross-reference stream type", bkMagic);
    if (type.size() != 1 || type[0] != "/XRef")
        return {};
    const std::optional<std::int64_t> data = PdfStreamData(text, offset, *dictionary);
    if (!data)
        Break("cross-reference stream", bkOnePlace);
    const std::optional<TPdfXrefStream> stream =
        data ? ReadPdfXrefStream(output_, *data, *dictionary, budget_ - entries_.size())
             : std::nullopt;
    if (!stream)
        return {};
    if (stream->Flate == pfAdler32Off)
        Break("cross-reference stream Adler-32", bkCheckValue);
    else if (stream->Flate != pfWhole && stream->Flate != pfNoAdler32)
        Break("cross-reference stream", bkOnePlace);
    // Entries and links are still taken after a Break above, since Break only records the flaw.
    entries_.insert(entries_.end(), stream->Entries.begin(), stream->Entries.end());
    return Named(*dictionary);
}

} // namespace cofferly
