/*
 * Reports no bzip2 decoding and leaves every stream unjudged, with End at -1.
 */
#include "Bzip2Decoder.h"

namespace cofferly {

bool Bzip2Decoding() {
    return false;
}

TBzip2Stream DecodeBzip2Stream(TFinishedOutput&, std::int64_t, std::int64_t) {
    return {};
}

} // namespace cofferly
