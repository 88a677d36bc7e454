#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A bzip2 file of one or more streams. The first stream's head must be followed by a block's or
// the stream end's magic. Each stream is decoded, comparing its block CRCs and combined CRC, to
// where its decoder says it ends, as far as DecodeLimit allows where the build has a decoder;
// bytes behind the last stream that start no other are data after the end. Where decoding stops
// short, the end is behind the last end-of-stream magic: settled when only fill follows it,
// unsettled otherwise. Contents that do not decode, or no end-of-stream magic, are a broken
// structure.
class TBzip2Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
