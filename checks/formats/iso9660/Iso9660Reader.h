#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// An ISO 9660 image (a CD or DVD image, an installer's hybrid image) keeps its first volume
// descriptor at 32768, behind the system area: a type byte, then "CD001". That lies beyond the
// head the check matches kinds by, so an image is read as one by its name.
inline constexpr std::array<TMagic, 1> Iso9660Magic{{{32769, "CD001"}}};

// An ISO 9660 image: its volume descriptors from 32768 on, each 2048 bytes, every one marked
// "CD001", up to the set terminator; the primary volume descriptor's fields that it keeps in both
// byte orders (the volume space size, the logical block size, the volume set size and sequence
// number, the path table size, the root directory's extent and size) must agree, the block size be
// one the format has and the root directory lie within the volume. A descriptor's mark partly
// right is a garbled one; a set with no primary descriptor, or that ends without its terminator
// before the fill, is broken. The image ends at the volume space size times the block size,
// settled once the terminator is found; one that lies past the output (a file cut short) is
// unsettled. Data behind the volume (a hybrid image's appended partitions) is another file's.
class TIso9660Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
