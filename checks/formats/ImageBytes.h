#pragma once

#include "checks/OutputCursor.h"

#include <cstdint>
#include <span>

namespace cofferly {

// Numbers as the image and sound formats store them, from bytes already read.
inline std::uint16_t LittleEndian16(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t LittleEndian32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(LittleEndian16(bytes)) |
           static_cast<std::uint32_t>(LittleEndian16(bytes.subspan(2))) << 16;
}

inline std::uint16_t BigEndian16(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

// Fills bytes from the cursor; false when the output ends first.
inline bool ReadInto(TOutputCursor& cursor, std::span<std::uint8_t> bytes) {
    for (std::uint8_t& byte : bytes) {
        const int next = cursor.Next();
        if (next < 0)
            return false;
        byte = static_cast<std::uint8_t>(next);
    }
    return true;
}

} // namespace cofferly
