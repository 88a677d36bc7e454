#include "XzReader.h"

#include "XzDecoder.h"
#include "XzFormat.h"
#include "XzStream.h"
#include "ZeroRun.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>
#include <optional>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;
// Footers whose CRC32 holds but whose chain does not reach the start (an xz file kept in the data
// after the end) are passed over this many times before the file counts as broken.
constexpr int FooterTries = 4;
// The smallest stream: header, an empty index and footer.
constexpr std::int64_t SmallestStream = 24;

// The last four-aligned offset up to before where a footer whose CRC32 holds ends; -1 for none.
std::int64_t PreviousFooterEnd(TFinishedOutput& output, std::int64_t before) {
    const auto footerSize = static_cast<std::int64_t>(XzFooterSize);
    while (before >= footerSize) {
        const std::int64_t from = std::max<std::int64_t>(0, before - ReadPiece);
        const std::vector<std::uint8_t> piece =
            BytesAt(output, from, static_cast<std::size_t>(before - from));
        for (std::int64_t end = from + static_cast<std::int64_t>(piece.size()) / 4 * 4;
             end - footerSize >= from; end -= 4) {
            const auto footer =
                std::span(piece).subspan(static_cast<std::size_t>(end - footerSize - from));
            if (footer[11] == 'Z' && XzFooterHolds(footer))
                return end;
        }
        if (from == 0)
            break;
        // The next piece overlaps this one by a footer less four bytes.
        before = from + footerSize - 4;
    }
    return -1;
}

// Whether the streams from offset 0 on, with zero padding between them, end where footerEnd is.
bool ChainReachesStart(TFinishedOutput& output, std::int64_t footerEnd) {
    for (std::int64_t end = footerEnd;;) {
        const std::optional<std::int64_t> start = XzStreamStart(output, end);
        if (!start)
            return false;
        if (*start == 0)
            return true;
        end = *start - ZerosBefore(output, *start) / 4 * 4;
        if (end < SmallestStream)
            return false;
    }
}

// Where the last stream whose chain reaches the start ends; nothing when none does.
std::optional<std::int64_t> LastFooterEnd(TFinishedOutput& output) {
    std::int64_t before = output.Size() / 4 * 4;
    for (int tries = 0; tries < FooterTries; ++tries) {
        const std::int64_t footerEnd = PreviousFooterEnd(output, before);
        if (footerEnd < 0)
            return std::nullopt;
        if (ChainReachesStart(output, footerEnd))
            return footerEnd;
        before = footerEnd - 4;
    }
    return std::nullopt;
}

} // namespace

TFormatEnd TXzReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, XzHeadSize);
    if (!HoldsMagic(XzMagic, head))
        return TFormatEnd::Other();
    if (!XzHeadHolds(head))
        return TFormatEnd::Broken("stream header", bkCheckValue);
    const std::optional<std::int64_t> footerEnd = LastFooterEnd(output);
    if (!footerEnd)
        return TFormatEnd::Broken("stream footer or index", bkCheckValue);
    const std::int64_t end = *footerEnd + ZerosFrom(output, *footerEnd) / 4 * 4;
    if (DecodeXz(output, end, DecodeLimit(read)) == dvBroken)
        return TFormatEnd::Broken("compressed data", bkCheckValue);
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
