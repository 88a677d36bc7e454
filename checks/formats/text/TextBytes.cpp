/*
 * Tells text from other data by the share of control characters, unless a UTF-16 mark at the start
 * settles it first.
 */
#include "TextBytes.h"

#include "checks/Magic.h"

#include <algorithm>

namespace cofferly {
namespace {

// At most one control character in this many bytes.
constexpr std::size_t BytesPerControl = 20;

bool IsControl(std::uint8_t b) {
    if (b == 0x7F)
        return true;
    if (b >= 0x20)
        return false;
    return b != '\t' && b != '\n' && b != '\f' && b != '\r' && b != '\b' && b != 0x1B;
}

bool StartsWithUtf16Mark(std::span<const std::uint8_t> bytes) {
    return HoldsBytes(bytes, 0, "\xFF\xFE") || HoldsBytes(bytes, 0, "\xFE\xFF");
}

} // namespace

bool LooksLikeText(std::span<const std::uint8_t> bytes) {
    if (bytes.empty())
        return false;
    if (StartsWithUtf16Mark(bytes))
        return true;
    const auto controls =
        static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), IsControl));
    // Multiplying avoids a rounded division: 100 bytes may hold 5 controls but not 6, and fewer
    // than 20 bytes may hold none.
    return controls * BytesPerControl <= bytes.size();
}

} // namespace cofferly
