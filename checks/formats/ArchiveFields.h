#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// The check values and numbers the archive readers take from their headers.

// The CRC-32 (as zlib, PNG and the archive formats compute it) of count bytes of output at
// offset, read in pieces; nothing when they are not all there.
std::optional<std::uint32_t> Crc32At(TFinishedOutput& output, std::int64_t offset,
                                     std::int64_t count);

// The CRC-32 of bytes already read.
std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes);

} // namespace cofferly
