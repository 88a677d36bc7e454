#pragma once

#include "checks/FormatReader.h"

#include <cstdint>
#include <limits>

namespace cofferly {

// What decoding the compressed contents of an unlocked file or stream may cost, for the format
// readers and the stream readers alike.

// The memory a decoder may take. A stream's headers say how much it needs (an xz dictionary up
// to 4 GiB), and they come from strangers, or from a wrong lock string that garbled them: a
// decoder that trusted them could take more memory than the machine has. A stream that needs more
// is left unjudged, as a build without the library leaves it. 256 MiB holds what the programs'
// presets write: xz -9 needs 65 MiB, zstd --ultra -22 128 MiB.
inline constexpr std::uint64_t DecoderMemoryLimit = std::uint64_t{256} << 20;

// zstd's memory is its window: frames with a larger one (128 MiB, libzstd's own default limit,
// within DecoderMemoryLimit) are not decoded. As a power of two.
inline constexpr int ZstdLargestWindowLog = 27;

// libbz2 and zlib need no limit: bzip2 takes at most 3.6 MiB, for its largest blocks, and zlib's
// inflate about 40 KiB, its window included.

// How many decoded bytes judge a lock string when --verify does not ask for all of them: a wrong
// lock string garbles bytes all over the file, so the first MiB shows it as surely as the whole.
inline constexpr std::int64_t DecodeBudget = std::int64_t{1} << 20;

inline std::int64_t DecodeLimit(const TFormatRead& read) {
    return read.Verify ? std::numeric_limits<std::int64_t>::max() : DecodeBudget;
}

} // namespace cofferly
