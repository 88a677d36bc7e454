/*
 * Decodes one bzip2 stream, feeding the decoder pieces of the output until the stream ends, fails
 * or reaches the limit. A decoder that is missing or does not start, like an unjudged step, leaves
 * the default result.
 */
#include "Bzip2Decoder.h"

#include "checks/OutputBytes.h"
#include "checks/decoders/Libbz2.h"

namespace cofferly {
namespace {

constexpr std::size_t ReadPiece = 64 * 1024;

} // namespace

bool Bzip2Decoding() {
    return MakeBzip2Decoder() != nullptr;
}

TBzip2Stream DecodeBzip2Stream(TFinishedOutput& output, std::int64_t offset, std::int64_t limit) {
    const std::unique_ptr<TDecoder> decoder = MakeBzip2Decoder();
    if (!decoder || !decoder->Start())
        return {};
    while (decoder->Decoded() < limit) {
        const std::vector<std::uint8_t> piece = BytesAt(output, offset, ReadPiece);
        const TDecodeStep step = decoder->Decode(piece, {.Limit = limit});
        if (step.Status == dsEnded)
            return {dvWhole, offset + static_cast<std::int64_t>(step.Taken), decoder->Decoded()};
        if (step.Status == dsUnjudged)
            return {};
        // Checked after Decode, so running out of input counts as broken only if the stream has
        // not ended.
        if (step.Status == dsBroken || piece.empty())
            return {.Verdict = dvBroken};
        offset += static_cast<std::int64_t>(step.Taken);
    }
    // The limit was reached first: End stays -1, though the verdict is whole.
    return {.Verdict = dvWhole, .Decoded = decoder->Decoded()};
}

} // namespace cofferly
