#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A dynamic or differencing virtual hard disk starts with a copy of its footer, whose cookie is
// "conectix". A fixed one starts with the disk's own sectors and keeps its footer at its end
// only, so no head shows it.
inline constexpr std::array<TMagic, 1> VhdMagic{{{0, "conectix"}}};

// A dynamic or differencing VHD: the footer's copy at its start, whose checksum is compared and
// whose disk type, version and data offset must be ones the format has; the dynamic header at that
// offset, its cookie and checksum; and the block allocation table, whose blocks (each a sector
// bitmap and the block's data) must lie within what a disk of the table's size can take. The
// file ends with the footer behind the furthest block or the table: settled where that footer
// equals the copy, broken where the structure ends before the fill and the footer is not there.
// Parent locators' data and anything the table does not show leave the end unsettled when the
// footer is not found where the blocks end.
class TVhdReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
