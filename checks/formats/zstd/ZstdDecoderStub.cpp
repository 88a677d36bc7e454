/*
 * Reports no zstd decoding and gives each request dvUnjudged, never dvBroken.
 */
#include "ZstdDecoder.h"

namespace cofferly {

bool ZstdDecoding() {
    return false;
}

TDecodeVerdict DecodeZstd(TFinishedOutput&, std::int64_t, std::int64_t) {
    return dvUnjudged;
}

} // namespace cofferly
