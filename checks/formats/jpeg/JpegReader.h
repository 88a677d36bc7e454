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
// budget (all of it, with --verify): a code in no table, or restart markers out of order, is a
// flaw, which libjpeg passes over with a warning, and the scan is followed on by its markers; a
// run past a block's 64 coefficients ends the block, as in libjpeg. Flaws spread through the file
// (FlawSpread.h) are a broken structure, one bad spot is not. Progressive scans are checked by
// their headers only. What libjpeg stops at with an error (an unknown marker, a segment length
// below 2, a second SOI or frame header, a scan before the frame, tables libjpeg refuses) is
// broken. A walk that does not reach EOI leaves the end unsettled. Images that an MPF segment lists
// after the first (MPO files, an Ultra HDR photo's gain map) are each read like the first, and the
// file ends at the last one's EOI (JpegMpf.h).
class TJpegReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
