#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// The CRC-32 that zlib computes, and with it ZIP, PNG, xz, Matroska and the archive formats.

// The CRC-32 of bytes already read, carried on from crc, the CRC-32 of what came before them
// (0 for nothing).
std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// The CRC-32 of count bytes of output at offset, read in pieces; nothing when they are not all
// there.
std::optional<std::uint32_t> Crc32At(TFinishedOutput& output, std::int64_t offset,
                                     std::int64_t count);

} // namespace cofferly
