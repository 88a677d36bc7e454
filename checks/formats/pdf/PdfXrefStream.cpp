/*
 * Turns a PDF cross-reference stream into object numbers with their file offsets. PdfStreamData
 * finds where the data begins, which is the offset ReadPdfXrefStream reads from. That function
 * checks the dictionary, inflates the data, undoes the predictor and then cuts rows into fields,
 * each step working on the bytes the last one left. A form it can't decode gives nothing, while
 * data that fails to inflate gives the verdict with no entries.
 */
#include "PdfXrefStream.h"

#include "PdfFlate.h"
#include "PdfText.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <array>
#include <span>

namespace cofferly {
namespace {

constexpr std::int64_t MostEncoded = 16 * 1024 * 1024;
constexpr std::int64_t MostDecoded = 16 * 1024 * 1024;
constexpr std::int64_t PngPredictors = 10;
constexpr std::size_t MostFieldWidth = 8;
constexpr std::int64_t MostColumns = 1024;

std::vector<std::int64_t> Integers(std::span<const std::string_view> tokens) {
    std::vector<std::int64_t> values;
    for (const std::string_view token : tokens) {
        const std::optional<TPdfNumber> number = PdfNumberAt(token, 0);
        // Tokens that are not a number from end to end, such as an array's brackets, are dropped
        // without failing the list.
        if (number && number->End == token.size())
            values.push_back(number->Value);
    }
    return values;
}

bool IsFlateOrNothing(std::span<const std::string_view> filter) {
    // One token is a bare name; three are an array holding one name between its brackets. A chain
    // of two filters has four tokens and is refused.
    return filter.empty() || (filter.size() == 1 && filter[0] == "/FlateDecode") ||
           (filter.size() == 3 && filter[1] == "/FlateDecode");
}

// The value following key among a nested dictionary's tokens, if it is a number.
std::optional<std::int64_t> NestedNumber(std::span<const std::string_view> tokens,
                                         std::string_view key) {
    for (std::size_t at = 0; at + 1 < tokens.size(); ++at)
        if (tokens[at] == key) {
            const std::optional<TPdfNumber> number = PdfNumberAt(tokens[at + 1], 0);
            return number ? std::optional(number->Value) : std::nullopt;
        }
    return std::nullopt;
}

// Undoes PNG row predictors None, Sub and Up over rows of columns bytes, each after its type byte.
std::optional<std::vector<std::uint8_t>> Unpredict(const std::vector<std::uint8_t>& data,
                                                   std::size_t columns) {
    std::vector<std::uint8_t> rows;
    // Zeros stand in for the row above the first one, so Up leaves that row unchanged.
    std::vector<std::uint8_t> above(columns);
    for (std::size_t at = 0; at + columns + 1 <= data.size(); at += columns + 1) {
        const std::uint8_t type = data[at];
        if (type > 2)
            return std::nullopt;
        for (std::size_t i = 0; i < columns; ++i) {
            // The row is rebuilt in place, so above[i - 1] already holds this row's left neighbour
            // while above[i] is still the previous row's. With two columns, 1 5 3 gives 5 8, and 2
            // 1 1 after it gives 6 9. Sums wrap at 256.
            const std::uint8_t left = type == 1 && i > 0 ? above[i - 1] : 0;
            const std::uint8_t up = type == 2 ? above[i] : 0;
            above[i] = static_cast<std::uint8_t>(data[at + 1 + i] + left + up);
        }
        rows.insert(rows.end(), above.begin(), above.end());
    }
    return rows;
}

} // namespace

std::optional<std::int64_t> PdfStreamData(std::string_view text, std::int64_t textOffset,
                                          const TPdfDictionary& dictionary) {
    const std::size_t keyword = SkipPdfSpace(text, dictionary.End());
    if (!text.substr(keyword).starts_with("stream"))
        return std::nullopt;
    // The 6 steps over "stream" itself; adding textOffset turns an index in text into an offset in
    // the file.
    return textOffset + static_cast<std::int64_t>(PastPdfEndOfLine(text, keyword + 6));
}

std::optional<TPdfXrefStream> ReadPdfXrefStream(TFinishedOutput& output, std::int64_t dataOffset,
                                                const TPdfDictionary& dictionary,
                                                std::size_t budget) {
    const std::vector<std::int64_t> widths = Integers(dictionary.Value("/W"));
    const std::optional<std::int64_t> length = dictionary.Number("/Length");
    const std::optional<std::int64_t> size = dictionary.Number("/Size");
    const std::span<const std::string_view> parameters = dictionary.Value("/DecodeParms");
    const std::int64_t predictor = NestedNumber(parameters, "/Predictor").value_or(1);
    // Predictor 1 means none, and from 10 up each row names its own PNG type. Those between, such
    // as TIFF's 2, are not undone here.
    if (widths.size() != 3 || !length || !size || *length > MostEncoded ||
        !IsFlateOrNothing(dictionary.Value("/Filter")) ||
        (predictor != 1 && predictor < PngPredictors))
        return std::nullopt;
    std::size_t rowWidth = 0;
    for (const std::int64_t width : widths) {
        // A field of up to 8 bytes fits the 64-bit values the rows are read into.
        if (width > static_cast<std::int64_t>(MostFieldWidth))
            return std::nullopt;
        rowWidth += static_cast<std::size_t>(width);
    }
    std::optional<std::vector<std::uint8_t>> rows;
    if (dictionary.Value("/Filter").empty()) {
        rows = BytesAt(output, dataOffset, static_cast<std::size_t>(*length));
    } else {
        rows.emplace();
        const auto keep = [&rows](std::span<const std::uint8_t> bytes) {
            rows->insert(rows->end(), bytes.begin(), bytes.end());
        };
        const TPdfFlate flate =
            InflatePdfStream(output, dataOffset, *length, MostDecoded, keep).Verdict;
        // These verdicts are returned as a result, so the caller can tell damaged data from a
        // stream that merely could not be judged, which gives nothing below.
        if (flate == pfCorrupt || flate == pfShort || flate == pfAdler32Off)
            return TPdfXrefStream{{}, flate};
        if (flate == pfCut || flate == pfUnjudged)
            return std::nullopt;
    }
    const std::int64_t columns = NestedNumber(parameters, "/Columns").value_or(1);
    if (predictor >= PngPredictors && (columns < 1 || columns > MostColumns))
        return std::nullopt;
    if (predictor >= PngPredictors)
        rows = Unpredict(*rows, static_cast<std::size_t>(columns));
    // A row of no width would never move at forward, so the data's size could not stop the loop
    // below.
    if (!rows || rowWidth == 0)
        return std::nullopt;
    std::vector<std::int64_t> ranges = Integers(dictionary.Value("/Index"));
    // Without /Index the rows number the objects from 0 up to /Size.
    if (ranges.empty())
        ranges = {0, *size};
    TPdfXrefStream stream;
    std::vector<TPdfXrefEntry>& entries = stream.Entries;
    std::size_t at = 0;
    const auto w0 = static_cast<std::size_t>(widths[0]);
    const auto w1 = static_cast<std::size_t>(widths[1]);
    // Ranges are pairs of first object and count, and at runs on through all of them because their
    // rows lie back to back. With /W [1 2 1] and /Index [5 2], bytes 0 to 3 describe object 5 and
    // bytes 4 to 7 object 6.
    for (std::size_t range = 0; range + 1 < ranges.size(); range += 2)
        for (std::int64_t i = 0;
             i < ranges[range + 1] && at + rowWidth <= rows->size() && entries.size() < budget;
             ++i, at += rowWidth) {
            const auto row = std::span(*rows).subspan(at, rowWidth);
            // A type field of width 0 means type 1 for each row.
            const std::uint64_t type = w0 == 0 ? 1 : BigEndianOfLength(row.first(w0));
            const std::uint64_t offset = BigEndianOfLength(row.subspan(w0, w1));
            // In a type-2 row the second field is the number of an object stream, not a file
            // offset, so it must not be kept as one. The row 01 01 00 00 under /W [1 2 1] gives
            // offset 256.
            if (type == 1 && offset != 0)
                entries.push_back({ranges[range] + i, static_cast<std::int64_t>(offset)});
        }
    return stream;
}

} // namespace cofferly
