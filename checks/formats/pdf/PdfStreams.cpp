/*
 * Checks the Flate streams of a document by inflating them in file order. FlateData finds a
 * stream's data through its object's head, and InflatePdfStream gives a verdict: a wrong Adler-32
 * ends the check at once, while corrupt data is only noted in flaws, whose spread is judged after
 * the loop.
 */
#include "PdfStreams.h"

#include "PdfFlate.h"
#include "PdfObjects.h"
#include "PdfText.h"
#include "checks/FlawSpread.h"

#include <algorithm>
#include <vector>

namespace cofferly {
namespace {

// Whether a stream's first filter is /FlateDecode, alone or first of an array.
bool FlateFirst(std::span<const std::string_view> filter) {
    // The shortest array is three tokens: "[", "/FlateDecode" and "]". Filters after the first do
    // not matter, since only the outer zlib layer is inflated.
    return (filter.size() == 1 && filter[0] == "/FlateDecode") ||
           (filter.size() >= 3 && filter[0] == "[" && filter[1] == "/FlateDecode");
}

// Where the data of the Flate stream entry points at starts, if it is one.
std::optional<std::int64_t> FlateData(TFinishedOutput& output, const TPdfXrefEntry& entry) {
    const TPdfObjectHead head = ReadPdfObjectHead(output, entry);
    if (!head.Dictionary || !FlateFirst(head.Dictionary->Value("/Filter")))
        return std::nullopt;
    return PdfStreamData(PdfAsText(head.Bytes), entry.Offset, *head.Dictionary);
}

} // namespace

std::optional<TFormatEnd> PdfStreamsBreak(TFinishedOutput& output,
                                          std::span<const TPdfXrefEntry> entries,
                                          std::int64_t limit) {
    std::vector<TPdfXrefEntry> sorted(entries.begin(), entries.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const TPdfXrefEntry& a, const TPdfXrefEntry& b) { return a.Offset < b.Offset; });
    TFlawSpread flaws;
    std::int64_t read = 0;
    std::int64_t decoded = 0;
    for (const TPdfXrefEntry& entry : sorted) {
        if (read >= limit || decoded >= limit)
            break;
        const std::optional<std::int64_t> data = FlateData(output, entry);
        if (!data)
            continue;
        // Each stream gets only what the earlier ones left: with a limit of 1000, after 300 bytes
        // read and 900 decoded, 700 and 100 remain.
        const TPdfFlateRead flate =
            InflatePdfStream(output, *data, limit - read, limit - decoded, nullptr);
        read += flate.Read;
        decoded += flate.Decoded;
        if (flate.Verdict == pfAdler32Off)
            return TFormatEnd::Broken("stream Adler-32", bkCheckValue);
        // Streams that ran short, were cut by the limit or could not be judged count as no flaw.
        if (flate.Verdict == pfCorrupt)
            flaws.Note(*data, "stream data");
    }
    // Only a broken verdict is handed on; otherwise the end passed in here is dropped.
    const TFormatEnd judged = flaws.Judge(TFormatEnd::Ends(0));
    return judged.Verdict == fvBroken ? std::optional(judged) : std::nullopt;
}

} // namespace cofferly
