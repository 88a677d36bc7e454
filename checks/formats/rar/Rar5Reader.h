#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The signature a RAR 5 archive starts with.
inline constexpr std::array<TMagic, 1> Rar5Magic{
    {{0, std::string_view("Rar!\x1A\x07\x01\x00", 8)}}};

// A RAR 5 archive: its header chain walked from the signature to the end-of-archive header, each
// header's CRC-32 (over its size and itself) compared, each data area skipped by the size its
// header gives. A header whose CRC differs, or whose size is out of range, before the fill starts
// is a broken structure. The archive ends behind the end-of-archive header (a volume of a split
// archive as well: each file is taken as it is). Encrypted headers, or a chain that runs into the
// fill, leave the end unsettled.
class TRar5Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
