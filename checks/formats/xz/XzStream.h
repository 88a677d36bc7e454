#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>

namespace cofferly {

// Where the xz stream whose footer ends at footerEnd starts: the footer's CRC32, the index it
// points back to (CRC32, and records whose sizes reach back exactly to a stream header), the
// header (CRC32, the footer's flags) and each block's header (CRC32, sizes agreeing with its
// record, zero padding) all hold. Nothing when any of them does not.
std::optional<std::int64_t> XzStreamStart(TFinishedOutput& output, std::int64_t footerEnd);

} // namespace cofferly
