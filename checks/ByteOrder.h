#pragma once

#include <cstdint>
#include <span>

namespace cofferly {

// Numbers as formats store them, from bytes already read: bytes holds at least as many as the
// number takes.

// The number of sizeof(T) bytes, least significant first.
template <typename T> T LittleEndian(std::span<const std::uint8_t> bytes) {
    T value = 0;
    for (std::size_t at = sizeof(T); at-- > 0;)
        value = static_cast<T>(value << 8 | bytes[at]);
    return value;
}

// The number of sizeof(T) bytes, most significant first.
template <typename T> T BigEndian(std::span<const std::uint8_t> bytes) {
    T value = 0;
    for (std::size_t at = 0; at < sizeof(T); ++at)
        value = static_cast<T>(value << 8 | bytes[at]);
    return value;
}

inline std::uint16_t LittleEndian16(std::span<const std::uint8_t> bytes) {
    return LittleEndian<std::uint16_t>(bytes);
}

inline std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes) {
    return LittleEndian<std::uint32_t>(bytes);
}

inline std::uint16_t BigEndian16(std::span<const std::uint8_t> bytes) {
    return BigEndian<std::uint16_t>(bytes);
}

inline std::uint32_t BigEndian24(std::span<const std::uint8_t> bytes) {
    return std::uint32_t{bytes[0]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[2];
}

inline std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes) {
    return BigEndian<std::uint32_t>(bytes);
}

} // namespace cofferly
