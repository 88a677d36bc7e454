/*
 * Splits the text of a PDF dictionary into tokens and looks values up among them. Read cuts one
 * token at a time with TokenEnd, counts brackets until the outer one closes and keeps what lies
 * between. Value then walks from key to key, using ValueEnd to step over each value whole. The
 * tokens are views into the caller's text, so that text must outlive the dictionary.
 */
#include "PdfDictionary.h"

#include "PdfText.h"

namespace cofferly {
namespace {

// The end of the literal string that starts at at, "(" with nested parentheses and escapes.
std::size_t StringEnd(std::string_view text, std::size_t at) {
    int depth = 0;
    for (; at < text.size(); ++at) {
        // The byte after a backslash is passed over unread, so in "(a\)b)" the first ")" does not
        // close the string.
        if (text[at] == '\\')
            ++at;
        else if (text[at] == '(')
            ++depth;
        else if (text[at] == ')' && --depth == 0)
            return at + 1;
    }
    return std::string_view::npos;
}

// The end of the token that starts at at, which is not white space.
std::size_t TokenEnd(std::string_view text, std::size_t at) {
    const std::string_view rest = text.substr(at);
    // Tested before the single "<" below, which would take "<<" for the start of a hex string.
    if (rest.starts_with("<<") || rest.starts_with(">>"))
        return at + 2;
    if (rest[0] == '(')
        return StringEnd(text, at);
    if (rest[0] == '<') {
        const std::size_t close = text.find('>', at);
        return close == std::string_view::npos ? close : close + 1;
    }
    if (std::string_view("[]{}").find(rest[0]) != std::string_view::npos)
        return at + 1;
    // The first byte is taken whatever it is, so a name keeps its "/": "/Type/XRef" gives "/Type",
    // then "/XRef".
    std::size_t end = at + 1;
    while (end < text.size() && !IsPdfDelimiter(text[end]))
        ++end;
    return end;
}

bool Opens(std::string_view token) {
    return token == "<<" || token == "[";
}

bool Closes(std::string_view token) {
    return token == ">>" || token == "]";
}

bool IsInteger(std::string_view token) {
    return !token.empty() && SkipPdfDigits(token, 0) == token.size();
}

// Where the value that starts at tokens[start] ends: a dictionary or an array with all it holds,
// a reference "N G R", or one token.
std::size_t ValueEnd(const std::vector<std::string_view>& tokens, std::size_t start) {
    if (start >= tokens.size())
        return tokens.size();
    std::size_t end = start + 1;
    if (Opens(tokens[start])) {
        for (int depth = 1; end < tokens.size() && depth > 0; ++end)
            depth += Opens(tokens[end]) ? 1 : Closes(tokens[end]) ? -1 : 0;
        return end;
    }
    if (end + 1 < tokens.size() && IsInteger(tokens[start]) && IsInteger(tokens[end]) &&
        tokens[end + 1] == "R")
        return end + 2;
    return end;
}

} // namespace

std::optional<TPdfDictionary> TPdfDictionary::Read(std::string_view text, std::size_t at) {
    TPdfDictionary dictionary;
    int depth = 0;
    for (at = SkipPdfSpace(text, at); at < text.size(); at = SkipPdfSpace(text, at)) {
        if (text[at] == '%') {
            // A comment with no line end gives npos, which SkipPdfSpace hands back unchanged, so
            // the loop ends.
            at = text.find_first_of("\r\n", at);
            continue;
        }
        const std::size_t end = TokenEnd(text, at);
        if (end == std::string_view::npos || end > text.size())
            return std::nullopt;
        const std::string_view token = text.substr(at, end - at);
        at = end;
        if (depth == 0 && token != "<<")
            return std::nullopt;
        depth += Opens(token) ? 1 : Closes(token) ? -1 : 0;
        if (depth == 0) {
            dictionary.end_ = at;
            return dictionary;
        }
        // Leaves out only the outer "<<", since a nested one has already raised depth to 2: "<< /A
        // << /B 1 >> >>" is kept as /A, <<, /B, 1, >>.
        if (depth > 1 || token != "<<")
            dictionary.tokens_.push_back(token);
    }
    return std::nullopt;
}

std::span<const std::string_view> TPdfDictionary::Value(std::string_view key) const {
    for (std::size_t at = 0; at < tokens_.size();) {
        const std::size_t end = ValueEnd(tokens_, at + 1);
        // Only tokens in key position are compared, so a /Length inside a nested dictionary is not
        // found, and the first of two equal keys wins.
        if (tokens_[at] == key)
            return std::span(tokens_).subspan(at + 1, end - at - 1);
        at = end;
    }
    return {};
}

std::optional<std::int64_t> TPdfDictionary::Number(std::string_view key) const {
    const std::span<const std::string_view> value = Value(key);
    if (value.size() != 1)
        return std::nullopt;
    const std::optional<TPdfNumber> number = PdfNumberAt(value[0], 0);
    // "12.5" is one token, but its digits end at 2 of 4, so it gives nothing.
    if (!number || number->End != value[0].size())
        return std::nullopt;
    return number->Value;
}

} // namespace cofferly
