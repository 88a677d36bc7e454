/*
 * Recognises a PDF document and finds its end from its first KiB, its last 64 KiB and a short look
 * at the cross-reference, without parsing any objects. The last end marker before the fill gives
 * the end, and the offset written before that marker decides whether the end counts as settled.
 * The text helpers take a position in a view and return the next one, so they can be chained, and
 * they stop at the end of the text.
 */
#include "PdfReader.h"

#include "checks/OutputBytes.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::size_t HeaderRoom = 1024;
constexpr std::int64_t TailRoom = 64 * 1024;
constexpr std::size_t XrefLook = 64;
constexpr std::string_view Header = "%PDF-";
constexpr std::string_view EndMarker = "%%EOF";
constexpr std::string_view StartXref = "startxref";

// The view borrows the vector's memory, so the bytes must outlive every use of it.
std::string_view AsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

std::size_t SkipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

std::size_t SkipDigits(std::string_view text, std::size_t at) {
    // The cast keeps bytes above 0x7F from reaching isdigit as negative numbers, which it does not
    // allow.
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    return at;
}

// The offset written by the "startxref" line that text ends with, or -1.
std::int64_t XrefOffset(std::string_view text) {
    const std::size_t keyword = text.rfind(StartXref);
    if (keyword == std::string_view::npos)
        return -1;
    const std::size_t from = SkipSpace(text, keyword + StartXref.size());
    const std::size_t to = SkipDigits(text, from);
    // At most 18 digits keep the value below 10^18, so the loop below cannot overflow 64 bits.
    // Anything but white space behind the digits means that text does not end with this line:
    // "startxref\n1234\n" gives 1234, "startxref\n1234 x" gives -1.
    if (to == from || to - from > 18 || SkipSpace(text, to) != text.size())
        return -1;
    std::int64_t offset = 0;
    for (std::size_t at = from; at < to; ++at)
        offset = offset * 10 + (text[at] - '0');
    return offset;
}

// True when text starts, after white space, with "xref" or an object's "N G obj".
bool StartsCrossReference(std::string_view text) {
    const std::size_t at = SkipSpace(text, 0);
    if (text.substr(at).starts_with("xref"))
        return true;
    const std::size_t number = SkipDigits(text, at);
    // For "12 0 obj" number is 2 and generation is 4; each must have moved past at least one digit
    // before "obj" is looked for.
    const std::size_t generation = SkipDigits(text, SkipSpace(text, number));
    return number > at && generation > SkipSpace(text, number) &&
           text.substr(SkipSpace(text, generation)).starts_with("obj");
}

// The offset behind the end-of-line that follows at, if any.
std::size_t PastEndOfLine(std::string_view text, std::size_t at) {
    // Both steps are optional, so "\r\n", "\r" and "\n" are each taken as one line end, and a
    // second line's is left alone.
    if (at < text.size() && text[at] == '\r')
        ++at;
    if (at < text.size() && text[at] == '\n')
        ++at;
    return at;
}

} // namespace

TFormatEnd TPdfReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, HeaderRoom);
    if (AsText(head).find(Header) == std::string_view::npos)
        return TFormatEnd::Other();
    const std::int64_t size = output.Size();
    const std::int64_t tailOffset = size - std::min(size, TailRoom);
    const std::vector<std::uint8_t> tailBytes =
        BytesAt(output, tailOffset, static_cast<std::size_t>(size - tailOffset));
    const std::string_view tail = AsText(tailBytes);
    // A marker that starts in the fill is the lock string's, not the document's.
    const std::size_t marker = tail.rfind(
        EndMarker,
        static_cast<std::size_t>(std::max(read.FillStart - tailOffset, std::int64_t{0})));
    if (marker == std::string_view::npos)
        return TFormatEnd::Ends(size, ecUnsettled);
    const std::int64_t end =
        tailOffset + static_cast<std::int64_t>(PastEndOfLine(tail, marker + EndMarker.size()));
    const std::int64_t xref = XrefOffset(tail.substr(0, marker));
    // The range is checked before the read, and the look at the target decides: an offset that
    // lands elsewhere leaves the end where the marker put it, but unsettled.
    const bool settled =
        xref >= 0 && xref < size && StartsCrossReference(AsText(BytesAt(output, xref, XrefLook)));
    return TFormatEnd::Ends(end, settled ? ecSettled : ecUnsettled);
}

} // namespace cofferly
