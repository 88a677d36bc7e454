#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A zstd file of frames and skippable frames one after another. Each frame's header and block
// headers are walked to its end without decoding (a reserved bit or block type, an oversized
// compressed block or a frame running past the output is a broken structure); bytes behind the
// last frame that start no other are data after the end. The frames are then decoded, comparing
// content sizes and checksums, as far as DecodeLimit allows where the build has a decoder.
class TZstdReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
