/*
 * Feeds an output's first bytes to the decoder in pieces of up to 64 KiB and turns its step
 * statuses into one verdict, dvUnjudged where no decoder can be made or started.
 */
#include "XzDecoder.h"

#include "checks/OutputBytes.h"
#include "checks/decoders/Liblzma.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;

} // namespace

bool XzDecoding() {
    return MakeXzDecoder(xsConcatenated) != nullptr;
}

TDecodeVerdict DecodeXz(TFinishedOutput& output, std::int64_t end, std::int64_t limit) {
    const std::unique_ptr<TDecoder> decoder = MakeXzDecoder(xsConcatenated);
    if (!decoder || !decoder->Start())
        return dvUnjudged;
    for (std::int64_t offset = 0;;) {
        const std::vector<std::uint8_t> piece =
            BytesAt(output, offset, static_cast<std::size_t>(std::min(ReadPiece, end - offset)));
        offset += static_cast<std::int64_t>(piece.size());
        const bool last = offset >= end;
        const TDecodeStep step = last ? decoder->DecodeLast(piece, {.Limit = limit})
                                      : decoder->Decode(piece, {.Limit = limit});
        if (step.Status == dsEnded)
            return dvWhole;
        if (step.Status != dsMore)
            return step.Status == dsBroken ? dvBroken : dvUnjudged;
        // Tested after the status, so damage reported by the step that reaches the limit still
        // counts as broken.
        if (decoder->Decoded() >= limit)
            return dvWhole;
        // A last piece may leave the decoder at dsMore; one more round with an empty piece follows
        // before the data counts as cut short.
        if (piece.empty() && last)
            return dvBroken;
    }
}

} // namespace cofferly
