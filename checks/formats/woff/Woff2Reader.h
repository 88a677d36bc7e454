#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

inline constexpr std::array<TMagic, 1> Woff2Magic{{{0, "wOF2"}}};

// A WOFF2 font: its header, its table directory of variable-length numbers and, for a
// collection, its collection directory, then where its Brotli stream and its metadata and private
// blocks lie. The stream is not decoded: the structure alone judges the lock string. A length past
// the output, reserved bits set, a number of a form encoders never write, a transformed loca
// table with a length, a collection font's table index outside the directory, or a stream or
// block outside the length is a broken structure. The font ends at its header's length, settled
// when that is where its last block ends, with up to three bytes of padding.
class TWoff2Reader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
