#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A QEMU copy-on-write disk image starts with "QFI" and 0xFB.
inline constexpr std::array<TMagic, 1> Qcow2Magic{{{0, "QFI\xFB"}}};

// A qcow2 image of version 2 or 3: its header, whose cluster size, refcount width, feature bits
// and table offsets must be ones QEMU opens (offsets on cluster boundaries, an L1 table large
// enough for the virtual size); the L1 table, every L2 table's offset on a cluster boundary; and
// the refcount table, every refcount block's offset on a cluster boundary. The image ends behind
// the furthest cluster whose refcount is not zero. QEMU may leave a last cluster written only in
// part, so an end further past the fill's start than the original's last bytes could equal the
// key bytes, or a refcount block beyond the output, leaves the end unsettled.
class TQcow2Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
