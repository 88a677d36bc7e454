#include "ZstdReader.h"

#include "ZstdDecoder.h"
#include "ZstdFrames.h"

namespace cofferly {

TFormatEnd TZstdReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!StartsZstdFrame(output, 0))
        return TFormatEnd::Other();
    std::int64_t end = 0;
    do {
        const std::optional<std::int64_t> frameEnd = ZstdFrameEnd(output, end);
        if (!frameEnd) {
            // A magic number in the fill is the key bytes' by chance, not a frame.
            if (end > 0 && end >= read.FillStart)
                break;
            return TFormatEnd::Broken();
        }
        end = *frameEnd;
    } while (StartsZstdFrame(output, end));
    if (DecodeZstd(output, end, DecodeLimit(read)) == dvBroken)
        return TFormatEnd::Broken();
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
