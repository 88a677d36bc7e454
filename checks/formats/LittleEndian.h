#pragma once

#include <cstdint>
#include <span>

namespace cofferly {

// The number bytes holds least significant byte first; bytes holds at least sizeof(T).
template <typename T> T LittleEndian(std::span<const std::uint8_t> bytes) {
    T value = 0;
    for (std::size_t at = sizeof(T); at-- > 0;)
        value = static_cast<T>(value << 8 | bytes[at]);
    return value;
}

} // namespace cofferly
