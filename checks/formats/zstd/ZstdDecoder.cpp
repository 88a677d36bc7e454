#include "ZstdDecoder.h"

#include "checks/OutputBytes.h"
#include "checks/decoders/Libzstd.h"

#include <algorithm>
#include <span>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;

} // namespace

bool ZstdDecoding() {
    return MakeZstdDecoder() != nullptr;
}

TDecodeVerdict DecodeZstd(TFinishedOutput& output, std::int64_t end, std::int64_t limit) {
    const std::unique_ptr<TDecoder> decoder = MakeZstdDecoder();
    if (!decoder || !decoder->Start())
        return dvUnjudged;
    bool frameEnded = false;
    for (std::int64_t offset = 0; offset < end;) {
        const std::vector<std::uint8_t> piece =
            BytesAt(output, offset, static_cast<std::size_t>(std::min(ReadPiece, end - offset)));
        if (piece.empty())
            return dvBroken;
        offset += static_cast<std::int64_t>(piece.size());
        // The decoder stops behind each frame; the rest of the piece starts the next one.
        for (std::span<const std::uint8_t> rest = piece; !rest.empty();) {
            const TDecodeStep step = decoder->Decode(rest, {.Limit = limit});
            if (step.Status == dsBroken || step.Status == dsUnjudged)
                return step.Status == dsBroken ? dvBroken : dvUnjudged;
            if (decoder->Decoded() >= limit)
                return dvWhole;
            frameEnded = step.Status == dsEnded;
            rest = rest.subspan(step.Taken);
        }
    }
    // The last frame stops short of its end unless the decoder ended one with the last byte.
    return frameEnded ? dvWhole : dvBroken;
}

} // namespace cofferly
