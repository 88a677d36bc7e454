#pragma once

#include "checks/decoders/DecodeVerdict.h"
#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// Whether this build decodes xz contents; without a decoder only the headers, index and footers
// judge a lock string.
bool XzDecoding();

// Decodes the xz streams (and their padding) that fill output's first end bytes, comparing each
// block with its check value, until limit bytes are decoded.
TDecodeVerdict DecodeXz(TFinishedOutput& output, std::int64_t end, std::int64_t limit);

} // namespace cofferly
