#pragma once

#include "checks/FormatReader.h"

#include <cstdint>
#include <limits>

namespace cofferly {

// What decoding a compressed file's contents says of the lock string.
enum class TDecodeVerdict {
    dvWhole,    // decoded as far as asked, every check value agreeing
    dvBroken,   // the contents do not decode, or a check value differs
    dvUnjudged, // not decoded: no decoder built in, or it needs more memory than it may take
};
using enum TDecodeVerdict;

// How many decoded bytes judge a lock string when --verify does not ask for all of them: a wrong
// lock string garbles bytes all over the file, so the first MiB shows it as surely as the whole.
inline constexpr std::int64_t DecodeBudget = std::int64_t{1} << 20;

inline std::int64_t DecodeLimit(const TFormatRead& read) {
    return read.Verify ? std::numeric_limits<std::int64_t>::max() : DecodeBudget;
}

} // namespace cofferly
