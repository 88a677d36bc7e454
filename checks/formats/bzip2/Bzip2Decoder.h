#pragma once

#include "checks/decoders/DecodeVerdict.h"
#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// Whether this build decodes bzip2 contents; without a decoder only the stream heads and the
// end-of-stream magic judge a lock string.
bool Bzip2Decoding();

// What decoding one bzip2 stream showed.
struct TBzip2Stream {
    TDecodeVerdict Verdict = dvUnjudged;
    // Behind the stream's last byte when it decoded to its end; -1 when decoding stopped before.
    std::int64_t End = -1;
    std::int64_t Decoded = 0;
};

// Decodes the stream at offset, comparing its block CRCs and its combined CRC, until it ends or
// limit bytes are decoded.
TBzip2Stream DecodeBzip2Stream(TFinishedOutput& output, std::int64_t offset, std::int64_t limit);

} // namespace cofferly
