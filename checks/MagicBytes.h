#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace cofferly {

// Whether bytes hold expected (magic bytes, a signature, a type name) at offset at; false when
// they end before expected does.
inline bool HoldsBytes(std::span<const std::uint8_t> bytes, std::size_t at,
                       std::string_view expected) {
    return at <= bytes.size() && bytes.size() - at >= expected.size() &&
           std::equal(expected.begin(), expected.end(),
                      bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

} // namespace cofferly
