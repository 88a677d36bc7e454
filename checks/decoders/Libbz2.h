#pragma once

#include "Decoder.h"

#include <memory>

namespace cofferly {

// libbz2's decoder, for one bzip2 stream from each Start; it compares each block's CRC and the
// stream's combined CRC. Null in a build without libbz2 (Libbz2Stub.cpp).
std::unique_ptr<TDecoder> MakeBzip2Decoder();

} // namespace cofferly
