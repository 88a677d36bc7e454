#pragma once

#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// The checksum a PE image keeps in its optional header, as the linker and the loader compute it
// over the file's first length bytes: their 16-bit little-endian words summed with the carries
// folded back, the checksum field itself left out, and the length added.
std::uint32_t PeChecksumOf(TFinishedOutput& output, std::int64_t length, std::int64_t checksumAt);

} // namespace cofferly
