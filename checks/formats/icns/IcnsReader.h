#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

inline constexpr std::array<TMagic, 1> IcnsMagic{{{0, "icns"}}};

// An Apple icon image: its header's total length, and the chain of elements inside it, each a
// type of four printable characters and a length that counts its own eight bytes; an element
// that holds a PNG image is read as TPngReader reads one, its chunks' CRCs compared. A total
// length past the output, a type that is no text, a length shorter than its header or running
// past the total, or a broken PNG image is a broken structure. The file ends at its total
// length, where the chain of elements ends.
class TIcnsReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
