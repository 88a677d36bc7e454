#pragma once

#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The bytes every gzip member starts with: its two ID bytes and deflate, the one compression
// method gzip defines (zlib refuses any other).
inline constexpr std::array<TMagic, 1> GzipMagic{{{0, "\x1F\x8B\x08"}}};
inline constexpr std::size_t GzipMagicSize = GzipMagic[0].Bytes.size();

} // namespace cofferly
