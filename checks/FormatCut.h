#pragma once

#include "FormatReader.h"

#include <cstdint>

namespace cofferly {

// Where an unlocked output whose format ends as end says is cut; size when nothing is to go.
// A settled end beyond the fill's start means the original's own last bytes equal the key bytes
// there, and they stay. An end before the fill's start means data follows the format's end: it
// is the original's, and the cut is where the fill starts. An unsettled end beyond the fill's
// start keeps the whole output, as an unknown kind does.
std::int64_t FormatCut(const TFormatEnd& end, std::int64_t fillStart, std::int64_t size);

} // namespace cofferly
