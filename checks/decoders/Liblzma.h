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
// DecoderMemoryLimit. Null in a build without liblzma (LiblzmaStub.cpp), as are the others here.
std::unique_ptr<TDecoder> MakeXzDecoder(TXzStreams streams);

// liblzma's lzip decoder, which reads one member from each Start and ends behind its trailer,
// having compared the trailer's CRC-32, data size and member size with what it decoded.
std::unique_ptr<TDecoder> MakeLzipDecoder();

} // namespace cofferly
