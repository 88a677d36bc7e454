/*
 * Walks the headers of successive zstd frames to find where they end, then decodes that range to
 * check its content.
 */
#include "ZstdReader.h"

#include "ZstdDecoder.h"
#include "ZstdFrames.h"
#include "checks/decoders/DecodeLimits.h"

namespace cofferly {

TFormatEnd TZstdReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!StartsZstdFrame(output, 0))
        return TFormatEnd::Other();
    std::int64_t end = 0;
    bool decodable = true;
    do {
        const std::optional<TZstdFrame> frame = ZstdFrameEnd(output, end);
        if (!frame) {
            // A magic number in the fill is the key bytes' by chance, not a frame.
            if (end > 0 && end >= read.FillStart)
                break;
            return TFormatEnd::Broken("frame or block header", bkOnePlace);
        }
        end = frame->End;
        // One undecodable frame rules out decoding for the whole run, since DecodeZstd is given
        // everything up to end at once.
        decodable = decodable && !frame->Undecodable;
    } while (StartsZstdFrame(output, end));
    // Any verdict other than dvBroken keeps the end that the walk found.
    if (decodable && DecodeZstd(output, end, DecodeLimit(read)) == dvBroken)
        return TFormatEnd::Broken("compressed data", bkCheckValue);
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
