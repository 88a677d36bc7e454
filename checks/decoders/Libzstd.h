#pragma once

#include "Decoder.h"

#include <memory>

namespace cofferly {

// libzstd's decoder, which compares a frame's content checksum where it has one and passes over
// skippable frames. From each Start it reads frames one after another: a Decode call ends
// (dsEnded) behind each, and the next call goes on with the next frame. It takes no dictionary,
// and no window over ZstdLargestWindowLog. Null in a build without libzstd (LibzstdStub.cpp).
std::unique_ptr<TDecoder> MakeZstdDecoder();

} // namespace cofferly
