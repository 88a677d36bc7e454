#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cofferly {

// Up to count bytes of output at offset; fewer only where the output ends.
std::vector<std::uint8_t> BytesAt(TFinishedOutput& output, std::int64_t offset, std::size_t count);

} // namespace cofferly
