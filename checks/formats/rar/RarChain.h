#pragma once

#include "checks/FormatReader.h"

#include <cstdint>

namespace cofferly {

// What a RAR header chain means where a header does not read (its CRC differs, or a field is out
// of range) before the end-of-archive header: the archive ends there when the chain lands
// exactly on the fill (an old archive without an end header); it was cut short when the header
// reaches into the fill (reach is where it would end); else a right lock string would have left
// it whole, and the chain is broken as broken says.
TFormatEnd RarChainStops(std::int64_t offset, std::int64_t reach, const TFormatRead& read,
                         std::int64_t size, const TFormatEnd& broken);

} // namespace cofferly
