#pragma once

#include "checks/ByteOrder.h"
#include "checks/OutputCursor.h"

#include <cstdint>
#include <span>

namespace cofferly {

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
