#pragma once

#include "Decoder.h"

#include <memory>

namespace cofferly {

// What an xz decoder reads from each Start.
enum class TXzStreams {
    xsOne,          // one stream, which ends behind its footer
    xsConcatenated, // streams one after another with stream padding between and behind them,
                    // which end where the input does (DecodeLast)
};
using enum TXzStreams;

// liblzma's xz decoder, which compares each block's check and the index, within
// DecoderMemoryLimit. Null in a build without liblzma (LiblzmaStub.cpp).
std::unique_ptr<TDecoder> MakeXzDecoder(TXzStreams streams);

} // namespace cofferly
