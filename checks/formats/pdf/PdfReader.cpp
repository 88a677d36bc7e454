#include "PdfReader.h"

#include "PdfObjects.h"
#include "PdfText.h"
#include "PdfXref.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <optional>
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

// The offset written by the "startxref" line that text ends with, or -1.
std::int64_t XrefOffset(std::string_view text) {
    const std::size_t keyword = text.rfind(StartXref);
    if (keyword == std::string_view::npos)
        return -1;
    const std::size_t from = SkipPdfSpace(text, keyword + StartXref.size());
    const std::optional<TPdfNumber> offset = PdfNumberAt(text, from);
    if (!offset || SkipPdfSpace(text, offset->End) != text.size())
        return -1;
    return offset->Value;
}

// True when text starts, after white space, with "xref" or an object's "N G obj".
bool StartsCrossReference(std::string_view text) {
    const std::size_t at = SkipPdfSpace(text, 0);
    if (text.substr(at).starts_with("xref"))
        return true;
    const std::optional<TPdfNumber> number = PdfNumberAt(text, at);
    return number && PdfObjectHeader(text.substr(at), number->Value);
}

// Why the cross-reference sections from offset on are broken: a stream of them that does not
// inflate, or entries that do not agree with the objects they point at; nothing when they hold.
std::optional<TFormatEnd> CrossReferenceBreak(TFinishedOutput& output, std::int64_t offset,
                                              bool verify) {
    // With --verify, as many entries as the document could hold objects of the smallest size.
    const auto most = static_cast<std::size_t>(output.Size() / SmallestObject);
    TPdfXref xref(output, verify ? std::max(EntryBudget, most) : EntryBudget);
    xref.ReadFrom(offset);
    if (xref.HasCorruptStream())
        return TFormatEnd::Broken("cross-reference stream", bkOnePlace);
    if (!PdfObjectsAgree(output, xref.Entries()))
        return TFormatEnd::Broken("xref entry", bkOnePlace);
    return std::nullopt;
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
    // A marker that starts in the fill is the lock string's, not the document's.
    const std::size_t marker = tail.rfind(
        EndMarker,
        static_cast<std::size_t>(std::max(read.FillStart - tailOffset, std::int64_t{0})));
    if (marker == std::string_view::npos)
        return TFormatEnd::Ends(size, ecUnsettled);
    const std::int64_t end =
        tailOffset + static_cast<std::int64_t>(PastPdfEndOfLine(tail, marker + EndMarker.size()));
    const std::int64_t xref = XrefOffset(tail.substr(0, marker));
    const bool settled = xref >= 0 && xref < size &&
                         StartsCrossReference(PdfAsText(BytesAt(output, xref, XrefLook)));
    const std::optional<TFormatEnd> broken =
        settled ? CrossReferenceBreak(output, xref, read.Verify) : std::nullopt;
    if (broken)
        return *broken;
    return TFormatEnd::Ends(end, settled ? ecSettled : ecUnsettled);
}

} // namespace cofferly
