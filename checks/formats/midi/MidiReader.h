#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A standard MIDI file starts with its header chunk, "MThd" of length 6.
inline constexpr std::array<TMagic, 1> MidiMagic{{{0, std::string_view("MThd\0\0\0\6", 8)}}};

// A standard MIDI file: its header (format 0, 1 or 2, and format 0 of one track), then chunks up
// to as many "MTrk" chunks as the header counts, chunks of other types passed over by their
// lengths. Each track's events are walked: a delta time of at most four bytes, channel messages
// by their status (or the running status), system exclusive and meta events by their lengths.
// An event that starts with a data byte where no status came before, or whose length runs past
// its chunk, is broken, as players stop at it; a data byte with its top bit set, or a track that
// does not end with its end-of-track event, is a flaw players pass over (see FlawSpread.h). The
// file ends behind the last track the header counts; an output that stops before it (a file cut
// short) leaves the end unsettled.
class TMidiReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
