#pragma once

#include "checks/FormatReader.h"
#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// The end of the LZ4 frame at offset, behind its end mark and content checksum, or a broken
// verdict: see Lz4Reader.h. Decodes what budget allows, and takes from it what it decoded.
TFormatEnd Lz4FrameEnd(TFinishedOutput& output, std::int64_t offset, std::int64_t& budget);

// The end of the legacy frame at offset, behind its last block, or a broken verdict. A block that
// starts at or behind fillStart and does not decode is the key bytes', not a block: the frame ends
// before it.
TFormatEnd Lz4LegacyFrameEnd(TFinishedOutput& output, std::int64_t offset, std::int64_t fillStart,
                             std::int64_t& budget);

} // namespace cofferly
