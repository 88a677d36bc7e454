#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cofferly {

// Reading PDF's text syntax: white space, delimiters, numbers and object headers.
std::string_view PdfAsText(const std::vector<std::uint8_t>& bytes);
std::span<const std::uint8_t> PdfAsBytes(std::string_view text);
bool IsPdfSpace(char c);
bool IsPdfDelimiter(char c);
std::size_t SkipPdfSpace(std::string_view text, std::size_t at);
std::size_t SkipPdfDigits(std::string_view text, std::size_t at);
// The unsigned number of at most 18 digits at at, and where it ends.
struct TPdfNumber {
    std::int64_t Value = 0;
    std::size_t End = 0;
};
std::optional<TPdfNumber> PdfNumberAt(std::string_view text, std::size_t at);
// Where the "N G obj" header that text starts with ends, when N is number.
std::optional<std::size_t> PdfObjectHeader(std::string_view text, std::int64_t number);
// The offset behind the end-of-line at at (CR LF, LF or CR), if any.
std::size_t PastPdfEndOfLine(std::string_view text, std::size_t at);

} // namespace cofferly
