/*
 * Reports no xz decoding and gives each request dvUnjudged, never dvBroken.
 */
#include "XzDecoder.h"

namespace cofferly {

bool XzDecoding() {
    return false;
}

TDecodeVerdict DecodeXz(TFinishedOutput&, std::int64_t, std::int64_t) {
    return dvUnjudged;
}

} // namespace cofferly
