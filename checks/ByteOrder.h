#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace cofferly {

// Numbers as formats store them, from bytes already read: the number's bytes start at bytes[at],
// and the caller has made sure that they are all there.

namespace ByteOrderDetail {

// The number of Width bytes at bytes[at], in the order Order. A directory of many entries is
// parsed field by field, so where the machine stores numbers the same way this is one load.
template <typename T, std::endian Order, std::size_t Width = sizeof(T)>
T NumberAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    static_assert(Width <= sizeof(T));
    if constexpr (Width == sizeof(T) && Order == std::endian::native) {
        T value;
        std::memcpy(&value, bytes.data() + at, sizeof(T));
        return value;
    } else {
        T value = 0;
        for (std::size_t i = 0; i < Width; ++i) {
            const std::size_t byte = Order == std::endian::big ? i : Width - 1 - i;
            value = static_cast<T>(value << 8 | bytes[at + byte]);
        }
        return value;
    }
}

} // namespace ByteOrderDetail

// Least significant byte first.

inline std::uint16_t LittleEndian16(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint16_t, std::endian::little>(bytes, at);
}

inline std::uint32_t LittleEndian24(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint32_t, std::endian::little, 3>(bytes, at);
}

inline std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint32_t, std::endian::little>(bytes, at);
}

inline std::uint64_t LittleEndian64(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint64_t, std::endian::little>(bytes, at);
}

// Most significant byte first.

inline std::uint16_t BigEndian16(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint16_t, std::endian::big>(bytes, at);
}

inline std::uint32_t BigEndian24(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint32_t, std::endian::big, 3>(bytes, at);
}

inline std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint32_t, std::endian::big>(bytes, at);
}

inline std::uint64_t BigEndian64(std::span<const std::uint8_t> bytes, std::size_t at = 0) {
    return ByteOrderDetail::NumberAt<std::uint64_t, std::endian::big>(bytes, at);
}

// Fields whose width the data itself gives: the number that all of bytes make, at most eight.

inline std::uint64_t LittleEndianOfLength(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (std::size_t at = bytes.size(); at-- > 0;)
        value = value << 8 | bytes[at];
    return value;
}

inline std::uint64_t BigEndianOfLength(std::span<const std::uint8_t> bytes) {
    std::uint64_t value = 0;
    for (const std::uint8_t byte : bytes)
        value = value << 8 | byte;
    return value;
}

} // namespace cofferly
