#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The id of the EBML header a Matroska or WebM file starts with.
inline constexpr std::array<TMagic, 1> MatroskaMagic{{{0, "\x1A\x45\xDF\xA3"}}};

// A Matroska or WebM file: its EBML header (DocType "matroska" or "webm"), then its Segment,
// whose top-level elements (SeekHead, Info, Tracks, Cluster, Cues, ...) are walked by their ids
// and sizes, each one's children too, and a Cluster's children by the ids a Cluster may hold.
// Every walk must land exactly on its parent's end, and a CRC-32 element holds the CRC of the
// rest of its parent (those of the first MiB and the last 64 KiB, all under --verify). An
// unknown id, a walk that misses its end or a CRC that does not hold is a broken structure. The
// file ends behind its last Segment; a Segment of unknown size where its walk reaches the fill;
// a Segment running past the output's end, or one cut short, leaves the end unsettled.
class TMatroskaReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
