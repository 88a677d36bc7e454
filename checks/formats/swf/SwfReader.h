#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A Flash movie starts with "FWS" (its tags as they are), "CWS" (behind the eight bytes of its
// header, one zlib stream) or "ZWS" (one LZMA stream), then its version and the length of the
// movie uncompressed.
inline constexpr std::array<TMagic, 1> SwfMagic{{{0, "FWS"}}};
inline constexpr std::array<TMagic, 1> SwfZlibMagic{{{0, "CWS"}}};
inline constexpr std::array<TMagic, 1> SwfLzmaMagic{{{0, "ZWS"}}};

// A Flash movie. Uncompressed: its frame header, then its tags walked by their lengths up to the
// End tag or the file length, which ends it; a tag that runs past the file length is broken.
// Compressed with zlib: the zlib stream is decoded whole, its header check and its Adler-32
// compared, and the movie ends behind the Adler-32; a stream that decodes to more than the file
// length says leaves the end unsettled. Compressed with LZMA: the LZMA properties
// must be ones the decoder takes, and the movie ends behind the compressed length the header
// gives. An end that the output does not reach (a file cut short) is unsettled.
class TSwfReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
