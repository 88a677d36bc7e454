/*
 * Holds the small scanners for PDF syntax. Those that skip or parse take a text and return the
 * position where they stopped, or nothing where the syntax does not fit, so they can be chained,
 * as PdfObjectHeader does for two numbers and a keyword. The two conversions copy nothing, so the
 * bytes must outlive the view.
 */
#include "PdfText.h"

#include <string_view>

namespace cofferly {
namespace {

// Eighteen nines still fit in std::int64_t, whose largest value has 19 digits, so PdfNumberAt
// cannot overflow.
constexpr std::size_t MaxDigits = 18;

} // namespace

std::string_view PdfAsText(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::span<const std::uint8_t> PdfAsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

bool IsPdfSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

bool IsPdfDelimiter(char c) {
    return IsPdfSpace(c) || std::string_view("()<>[]{}/%").find(c) != std::string_view::npos;
}

std::size_t SkipPdfSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && IsPdfSpace(text[at]))
        ++at;
    return at;
}

std::size_t SkipPdfDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    return at;
}

// Takes no sign and does not look at what follows: "12.5" gives 12 with End 2, so a caller that
// needs a whole token compares End with its size. Leading zeros count as digits.
std::optional<TPdfNumber> PdfNumberAt(std::string_view text, std::size_t at) {
    const std::size_t end = SkipPdfDigits(text, at);
    if (end == at || end - at > MaxDigits)
        return std::nullopt;
    TPdfNumber number{0, end};
    for (std::size_t i = at; i < end; ++i)
        number.Value = number.Value * 10 + (text[i] - '0');
    return number;
}

std::optional<std::size_t> PdfObjectHeader(std::string_view text, std::int64_t number) {
    const std::optional<TPdfNumber> object = PdfNumberAt(text, 0);
    if (!object || object->Value != number || object->End == text.size() ||
        !IsPdfSpace(text[object->End]))
        return std::nullopt;
    const std::optional<TPdfNumber> generation = PdfNumberAt(text, SkipPdfSpace(text, object->End));
    if (!generation)
        return std::nullopt;
    const std::size_t keyword = SkipPdfSpace(text, generation->End);
    if (keyword == generation->End || !text.substr(keyword).starts_with("obj"))
        return std::nullopt;
    const std::size_t end = keyword + 3;
    // "12 0 obj<<" ends at 8, while "12 0 object" is refused.
    if (end < text.size() && !IsPdfDelimiter(text[end]))
        return std::nullopt;
    return end;
}

std::size_t PastPdfEndOfLine(std::string_view text, std::size_t at) {
    // CR is tested first so that CR LF counts as one end-of-line.
    if (at < text.size() && text[at] == '\r')
        ++at;
    if (at < text.size() && text[at] == '\n')
        ++at;
    return at;
}

} // namespace cofferly
