#include "RtfReader.h"

#include "RtfScan.h"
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
    const TRtfScan scan = ScanRtf(cursor, whole ? size : WalkedHead, 0);
    // The fill holds the lock string's characters, which are no sign of a broken document.
    if (IsSyntaxStop(scan.Stop) && scan.Offset < read.FillStart)
        return scan.Stop == TRtfStop::rsNotText
                   ? TFormatEnd::Broken("control character", bkOnePlace)
                   : TFormatEnd::Broken("hex escape", bkOnePlace);
    if (scan.Stop != TRtfStop::rsClosed)
        return whole && EndsInABrace(output, read.FillStart)
                   ? TFormatEnd::Broken("group left open", bkOnePlace)
                   : TFormatEnd::Ends(size, ecUnsettled);
    // Text after the end that closes a group never opened is the document's own, cut short.
    TRtfScan after{TRtfStop::rsClosed, scan.Offset};
    while (after.Stop == TRtfStop::rsClosed && after.Offset < read.FillStart)
        after = ScanRtf(cursor, read.FillStart, 0);
    if (after.Stop == TRtfStop::rsUnderflow)
        return TFormatEnd::Broken("group closed twice", bkOnePlace);
    return TFormatEnd::Ends(scan.Offset);
}

} // namespace cofferly
