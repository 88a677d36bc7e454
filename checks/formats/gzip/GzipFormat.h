#pragma once

#include <array>
#include <cstdint>

namespace cofferly {

// The bytes every gzip member starts with.
inline constexpr std::array<std::uint8_t, 2> GzipMagic{0x1F, 0x8B};

} // namespace cofferly
