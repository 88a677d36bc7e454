#pragma once

#include "checks/decoders/DecodeVerdict.h"
#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// Whether this build decodes zstd contents; without a decoder only the frame and block headers
// judge a lock string.
bool ZstdDecoding();

// Decodes the zstd and skippable frames that fill output's first end bytes, comparing each
// frame's content size and checksum where it has them, until limit bytes are decoded. The frames
// need no dictionary and no window over the decoder's limit (see ZstdFrames.h).
TDecodeVerdict DecodeZstd(TFinishedOutput& output, std::int64_t end, std::int64_t limit);

} // namespace cofferly
