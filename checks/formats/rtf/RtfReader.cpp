#include "RtfReader.h"

#include "RtfScan.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"

#include <algorithm>

namespace cofferly {
namespace {

// Longer documents are walked whole only with --verify; without, their first MiB only.
constexpr std::int64_t WalkedWhole = 64 * 1024 * 1024;
constexpr std::int64_t WalkedHead = 1024 * 1024;
constexpr std::size_t TailLook = 64;

bool IsTrailer(std::uint8_t c) {
    return c == '\r' || c == '\n' || c == '\0' || c == ' ';
}

// Whether the bytes before the fill end in a closing brace, trailing line ends aside.
bool EndsInABrace(TFinishedOutput& output, std::int64_t fillStart) {
    const std::int64_t from = std::max<std::int64_t>(0, fillStart - std::int64_t{TailLook});
    const std::vector<std::uint8_t> tail =
        BytesAt(output, from, static_cast<std::size_t>(fillStart - from));
    const auto last = std::find_if_not(tail.rbegin(), tail.rend(), IsTrailer);
    return last != tail.rend() && *last == '}';
}

bool IsSyntaxStop(TRtfStop stop) {
    return stop == TRtfStop::rsNotText || stop == TRtfStop::rsBadEscape;
}

} // namespace

TFormatEnd TRtfReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!HoldsMagic(RtfMagic, BytesAt(output, 0, RtfMagic[0].Bytes.size())))
        return TFormatEnd::Other();
    const std::int64_t size = output.Size();
    const bool whole = read.Verify || size <= WalkedWhole;
    TOutputCursor cursor(output, 0);
    const std::int64_t limit = whole ? size : WalkedHead;
    // The walk goes on behind each flaw: RTF readers pass over a control character or a bad
    // escape in the document, and over braces of text after its end that close a group never
    // opened. The fill holds the lock string's characters, which are no flaw, and where the
    // document ends no more is walked.
    TFlawSpread flaws;
    std::int64_t end = -1;
    TRtfScan scan = ScanRtf(cursor, limit, 0);
    for (; scan.Stop != TRtfStop::rsOut && (end < 0 || scan.Offset < read.FillStart);
         scan = ScanRtf(cursor, limit, std::max(scan.Depth, 0))) {
        if (scan.Stop == TRtfStop::rsClosed && end < 0)
            end = scan.Offset;
        else if (scan.Offset >= read.FillStart)
            continue;
        else if (scan.Stop == TRtfStop::rsUnderflow) {
            // The outer group closed where a brace was missing or one too many, and the
            // document went on: both places show.
            flaws.Note(end, "group closed twice");
            flaws.Note(scan.Offset, "group closed twice");
        } else if (IsSyntaxStop(scan.Stop) && end < 0)
            flaws.Note(scan.Offset,
                       scan.Stop == TRtfStop::rsNotText ? "control character" : "hex escape");
    }
    if (end >= 0)
        return flaws.Judge(TFormatEnd::Ends(end));
    // A document that ends in a closing brace with its groups still open lacks a brace for each:
    // two or more are braces lost at two places.
    if (whole && EndsInABrace(output, read.FillStart)) {
        flaws.Note(read.FillStart, "group left open");
        if (scan.Depth > 1)
            flaws.Note(0, "group left open");
    }
    return flaws.Judge(TFormatEnd::Ends(size, ecUnsettled));
}

} // namespace cofferly
