#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// An ID3v2 tag's identifier. MP3 files without a tag start with a frame, whose sync the reader
// finds; the kind knows them by name only.
inline constexpr std::array<TMagic, 1> Mp3Magic{{{0, "ID3"}}};

// An MP3 file: an optional ID3v2 tag (its size in syncsafe bytes, a footer if flagged), then the
// chain of MPEG audio frames, each header's fields giving its length, then an optional APE tag
// and ID3v1 tag. Every frame repeats its stream's stable header bits, and a protected layer III
// frame's CRC-16 must hold. A tag size with a high bit set, a CRC that does not hold, or a
// header a single changed byte keeps from chaining on to the next frame is a broken structure.
// Junk between frames is skipped within a small window, and leaves the end unsettled. The file
// ends where the chain and its tags end.
class TMp3Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
