/*
 * Finds the end of back-to-back bzip2 streams by decoding each from where the one before it ended.
 * All streams share one budget of decoded bytes. When a stream yields no end, a scan for the last
 * end-of-stream magic takes over from that stream's start.
 */
#include "Bzip2Reader.h"

#include "Bzip2Decoder.h"
#include "Bzip2Scan.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"

namespace cofferly {
namespace {

// Three magic bytes, the block size digit and the six bytes of the magic behind them.
constexpr std::size_t HeadSize = 10;

bool StartsStreamAt(TFinishedOutput& output, std::int64_t offset) {
    return StartsBzip2Stream(BytesAt(output, offset, HeadSize));
}

// The end behind the last end-of-stream magic from offset from on.
TFormatEnd ScannedEnd(TFinishedOutput& output, std::int64_t from, const TFormatRead& read) {
    const std::int64_t end = LastBzip2StreamEnd(output, from);
    if (end < 0)
        return TFormatEnd::Broken("end-of-stream magic", bkOnePlace);
    // With FillStart at 1000, an end at 1000 is settled, while one at 990 leaves ten bytes
    // unexplained.
    return TFormatEnd::Ends(end, end >= read.FillStart ? ecSettled : ecUnsettled);
}

} // namespace

TFormatEnd TBzip2Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, HeadSize);
    if (!StartsBzip2Stream(head))
        return TFormatEnd::Other();
    if (!Bzip2HeadHolds(head))
        return TFormatEnd::Broken("block magic", bkMagic);
    std::int64_t budget = DecodeLimit(read);
    for (std::int64_t offset = 0;;) {
        const TBzip2Stream stream = DecodeBzip2Stream(output, offset, budget);
        if (stream.Verdict == dvBroken)
            // Magic bytes in the fill are the key bytes' by chance, not a stream.
            return offset > 0 && offset >= read.FillStart
                       ? TFormatEnd::Ends(offset)
                       : TFormatEnd::Broken("compressed data", bkCheckValue);
        // Covers both an unjudged stream and one cut off by the budget, whose verdict is whole.
        if (stream.End < 0)
            return ScannedEnd(output, offset, read);
        budget -= stream.Decoded;
        offset = stream.End;
        if (!StartsStreamAt(output, offset))
            return TFormatEnd::Ends(offset);
    }
}

} // namespace cofferly
