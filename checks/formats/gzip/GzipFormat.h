#pragma once

#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The bytes every gzip member starts with.
inline constexpr std::array<TMagic, 1> GzipMagic{{{0, "\x1F\x8B"}}};
inline constexpr std::size_t GzipMagicSize = GzipMagic[0].Bytes.size();

} // namespace cofferly
