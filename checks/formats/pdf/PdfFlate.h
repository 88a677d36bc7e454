#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <functional>
#include <span>

namespace cofferly {

// How a stream's zlib data inflated.
enum class TPdfFlate {
    pfWhole,      // its deflate data ended, and the Adler-32 behind it agrees
    pfNoAdler32,  // its deflate data ended right before "endstream", with no Adler-32 written
    pfAdler32Off, // its deflate data ended, and the Adler-32 behind it disagrees
    pfCorrupt,    // its two-byte header is none, or its deflate data does not decode
    pfShort,      // the room or the output ended before its deflate data did
    pfCut,        // the limit of decoded bytes was reached first
    pfUnjudged,   // the inflater could not be started, or the stream needs a preset dictionary
};
using enum TPdfFlate;

struct TPdfFlateRead {
    TPdfFlate Verdict = pfUnjudged;
    // How many bytes of the output were read, and how many decoded.
    std::int64_t Read = 0;
    std::int64_t Decoded = 0;
};

// Inflates the zlib stream (a /FlateDecode stream's data) that starts at data, reading at most
// room bytes of it and decoding at most limit bytes, each stretch of them given to sink if any.
// zlib streams end with the Adler-32 of their data, a check value; some writers leave it out and
// PDF readers take their streams all the same.
TPdfFlateRead InflatePdfStream(TFinishedOutput& output, std::int64_t data, std::int64_t room,
                               std::int64_t limit,
                               const std::function<void(std::span<const std::uint8_t>)>& sink);

} // namespace cofferly
