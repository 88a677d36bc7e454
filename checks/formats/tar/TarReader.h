#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A tar archive (ustar, POSIX pax, GNU or old v7): its 512-byte headers walked from the first
// to the zero blocks that end it, each header's checksum compared, each member's data skipped by
// its size (a pax header's size for the member behind it; a GNU sparse member's map extension
// blocks behind its header). A header whose checksum differs before the fill starts is a broken
// structure; for the first header, when it still shows ustar's magic or a v7 header's octal
// fields, else the file is not a tar archive. The archive ends behind its zero blocks and the zero
// padding up to a record; a run of zeros that reaches the fill is all the archive's, as no lock
// string holds a NUL. Some writers leave the zero blocks out: a walk whose last member, padded to a
// block, ends where the fill has started ends the archive there. A walk that runs into the fill
// otherwise, before the zero blocks (a cut-short archive, which tar reads with a warning), leaves
// the end unsettled.
class TTarReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
