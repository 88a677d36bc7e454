#pragma once

#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// How many zero bytes stand right before offset in output.
std::int64_t ZerosBefore(TFinishedOutput& output, std::int64_t offset);
// How many zero bytes stand from offset on in output.
std::int64_t ZerosFrom(TFinishedOutput& output, std::int64_t offset);

} // namespace cofferly
