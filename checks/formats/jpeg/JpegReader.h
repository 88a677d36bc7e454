#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A JPEG image starts with its SOI marker and the first byte of the marker behind it.
inline constexpr std::array<TMagic, 1> JpegMagic{{{0, "\xFF\xD8\xFF"}}};

// A JPEG image: its markers walked from SOI to EOI as libjpeg reads them (bytes before a marker
// skipped), each segment's length compared with its content: a frame header with 3 bytes per
// component, quantisation and Huffman tables that fill their segment, a scan header with 2 bytes
// per component of the frame. The Huffman-coded data of sequential scans is decoded within a
// budget (all of it, with --verify): every code must be in its table, every block end within 64
// coefficients, and restart markers come in order. Progressive scans are checked by their headers
// only. What libjpeg stops at with an error (an unknown marker, a segment length below 2, a second
// SOI or frame header, a scan before the frame, tables libjpeg refuses) is broken too. A walk that
// does not reach EOI leaves the end unsettled.
class TJpegReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
