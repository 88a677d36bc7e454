#include "PdfReader.h"

#include "PdfObjects.h"
#include "PdfStreams.h"
#include "PdfText.h"
#include "PdfXref.h"
#include "checks/Magic.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::size_t HeaderRoom = 1024;
constexpr std::int64_t TailRoom = 64 * 1024;
constexpr std::size_t XrefLook = 64;
constexpr std::size_t EntryBudget = 4096;
constexpr std::int64_t SmallestObject = 16;
constexpr std::string_view EndMarker = "%%EOF";
constexpr std::string_view StartXref = "startxref";

constexpr std::array<TMagic, 1> StartXrefKeyword{{{0, StartXref}}};
constexpr std::array<TMagic, 1> EndMarkerMagic{{{0, EndMarker}}};

// The run of bytes other than white space that ends before end, behind white space.
std::string_view TokenBefore(std::string_view text, std::size_t end) {
    while (end > 0 && IsPdfSpace(text[end - 1]))
        --end;
    std::size_t start = end;
    while (start > 0 && !IsPdfSpace(text[start - 1]))
        --start;
    return text.substr(start, end - start);
}

// Whether the last bytes before the fill, white space aside, are an "%%EOF" garbled as a wrong
// lock string garbles it.
bool EndMarkerGarbled(std::string_view text) {
    const std::string_view last = TokenBefore(text, text.size());
    return last.size() >= EndMarker.size() && !last.ends_with(EndMarker) &&
           MagicGarbled(EndMarkerMagic, PdfAsBytes(last.substr(last.size() - EndMarker.size())));
}

// What the "startxref" line that text ends with says: the offset it gives, -1 when text does not
// end with one, or why it is broken: its keyword garbled ("startxrcf") or its offset no number
// ("13;721"), as a wrong lock string garbles them.
struct TStartXref {
    std::int64_t Offset = -1;
    std::optional<TFormatEnd> Broken;
};

TStartXref ReadStartXref(std::string_view text) {
    const std::string_view offset = TokenBefore(text, text.size());
    const std::string_view keyword =
        TokenBefore(text, static_cast<std::size_t>(offset.data() - text.data()));
    if (keyword.size() == StartXref.size() && keyword != StartXref &&
        MagicGarbled(StartXrefKeyword, PdfAsBytes(keyword)))
        return {-1, TFormatEnd::Broken("startxref", bkMagic)};
    if (keyword != StartXref)
        return {};
    const std::optional<TPdfNumber> number = PdfNumberAt(offset, 0);
    if (!number || number->End != offset.size())
        return {-1, TFormatEnd::Broken("startxref offset", bkOnePlace)};
    return {number->Value, std::nullopt};
}

// True when text starts, after white space, with "xref" or an object's "N G obj".
bool StartsCrossReference(std::string_view text) {
    const std::size_t at = SkipPdfSpace(text, 0);
    if (text.substr(at).starts_with("xref"))
        return true;
    const std::optional<TPdfNumber> number = PdfNumberAt(text, at);
    return number && PdfObjectHeader(text.substr(at), number->Value);
}

// The offset of the last "xref" keyword in text that starts a line and a table: a subsection's
// first object number follows it; -1 if there is none.
std::int64_t LastTable(std::string_view text, std::int64_t textOffset) {
    for (std::size_t at = text.rfind("xref"); at != std::string_view::npos && at > 0;
         at = text.rfind("xref", at - 1)) {
        const std::size_t next = SkipPdfSpace(text, at + 4);
        if ((text[at - 1] == '\n' || text[at - 1] == '\r') && next > at + 4 &&
            PdfNumberAt(text, next))
            return textOffset + static_cast<std::int64_t>(at);
    }
    return -1;
}

// Why the cross-reference sections from offset on, or the streams they point at, are broken: a
// section that does not parse or inflate, entries that do not agree with the objects they point
// at, or streams that do not inflate (PdfStreams.h); nothing when they hold.
std::optional<TFormatEnd> CrossReferenceBreak(TFinishedOutput& output, std::int64_t offset,
                                              const TFormatRead& read) {
    // With --verify, as many entries as the document could hold objects of the smallest size.
    const auto most = static_cast<std::size_t>(output.Size() / SmallestObject);
    TPdfXref xref(output, read.Verify ? std::max(EntryBudget, most) : EntryBudget);
    xref.ReadFrom(offset);
    if (xref.Broken())
        return xref.Broken();
    if (!PdfObjectsAgree(output, xref.Entries()))
        return TFormatEnd::Broken("xref entry", bkOnePlace);
    if (xref.Encrypted())
        return std::nullopt;
    return PdfStreamsBreak(output, xref.Entries(), DecodeLimit(read));
}

} // namespace

TFormatEnd TPdfReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, HeaderRoom);
    if (PdfAsText(head).find(PdfMagic[0].Bytes) == std::string_view::npos)
        return TFormatEnd::Other();
    const std::int64_t size = output.Size();
    const std::int64_t tailOffset = size - std::min(size, TailRoom);
    const std::vector<std::uint8_t> tailBytes =
        BytesAt(output, tailOffset, static_cast<std::size_t>(size - tailOffset));
    const std::string_view tail = PdfAsText(tailBytes);
    const auto beforeFill = static_cast<std::size_t>(
        std::clamp(read.FillStart - tailOffset, std::int64_t{0}, size - tailOffset));
    if (EndMarkerGarbled(tail.substr(0, beforeFill)))
        return TFormatEnd::Broken("%%EOF", bkMagic);
    // A marker that starts in the fill is the lock string's, not the document's.
    const std::size_t marker = tail.rfind(
        EndMarker,
        static_cast<std::size_t>(std::max(read.FillStart - tailOffset, std::int64_t{0})));
    if (marker == std::string_view::npos)
        return TFormatEnd::Ends(size, ecUnsettled);
    const std::int64_t end =
        tailOffset + static_cast<std::int64_t>(PastPdfEndOfLine(tail, marker + EndMarker.size()));
    const TStartXref startXref = ReadStartXref(tail.substr(0, marker));
    if (startXref.Broken)
        return *startXref.Broken;
    const std::int64_t xref = startXref.Offset;
    const bool settled = xref >= 0 && xref < size &&
                         StartsCrossReference(PdfAsText(BytesAt(output, xref, XrefLook)));
    // Where "startxref" points aside, the last table before it is read as PDF readers rebuild
    // one: its trailer and its entries still show a wrong lock string.
    const std::int64_t table =
        settled || xref < 0 ? -1 : LastTable(tail.substr(0, marker), tailOffset);
    const std::optional<TFormatEnd> broken = settled      ? CrossReferenceBreak(output, xref, read)
                                             : table >= 0 ? CrossReferenceBreak(output, table, read)
                                                          : std::nullopt;
    if (broken)
        return *broken;
    return TFormatEnd::Ends(end, settled ? ecSettled : ecUnsettled);
}

} // namespace cofferly
