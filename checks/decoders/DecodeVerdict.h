#pragma once

namespace cofferly {

// What decoding a compressed file's contents says of the lock string.
enum class TDecodeVerdict {
    dvWhole,    // decoded as far as asked, every check value agreeing
    dvBroken,   // the contents do not decode, or a check value differs
    dvUnjudged, // not decoded: no decoder built in, or it needs more memory than it may take
};
using enum TDecodeVerdict;

} // namespace cofferly
