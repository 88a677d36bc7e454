#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

inline constexpr std::array<TMagic, 1> WoffMagic{{{0, "wOFF"}}};

// A WOFF font: its header and table directory, and each table: one compressed (shorter than its
// original) is inflated, as a zlib stream, and its length and checksum compared with the
// original's, one stored as it is has its checksum compared (the decoded bytes of the first MiB,
// or of all with TFormatRead::Verify). A length past the output, reserved bits set, a table or the
// metadata or private block outside the length, data that does not inflate or inflates to another
// length, or two or more checksums that disagree are a broken structure; one table's checksum
// alone is a flaw that fonts carry. The font ends at its header's length, settled when that is
// where its last block ends, with up to three bytes of padding.
class TWoffReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
