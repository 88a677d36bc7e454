/*
 * Turns the bytes at an offset into a box with absolute offsets, so that a caller can go from one
 * box's End to the next. Whether End lies inside the holder is left to the caller.
 */
#include "IsoBox.h"

#include "checks/ByteOrder.h"
#include "checks/Magic.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <limits>

namespace cofferly {
namespace {

constexpr std::size_t ShortHeader = 8;
constexpr std::size_t LongHeader = 16;
constexpr std::uint8_t Copyright = 0xA9;

// QuickTime's user data types begin with the copyright sign.
bool IsTypeCharacter(std::uint8_t c) {
    return (c >= 0x20 && c < 0x7F) || c == Copyright;
}

} // namespace

bool TIsoBox::Is(std::string_view type) const {
    return type.size() == Type.size() && HoldsBytes(Type, 0, type);
}

std::optional<TIsoBox> IsoBoxAt(TFinishedOutput& output, std::int64_t offset, std::int64_t limit) {
    const std::vector<std::uint8_t> header = BytesAt(output, offset, LongHeader);
    // A box at the very end may leave fewer than 16 bytes to read, so only the short header is
    // required here.
    if (header.size() < ShortHeader ||
        !std::all_of(header.begin() + 4, header.begin() + 8, IsTypeCharacter))
        return std::nullopt;
    TIsoBox box{.Start = offset, .PayloadStart = offset + static_cast<std::int64_t>(ShortHeader)};
    std::copy_n(header.begin() + 4, 4, box.Type.begin());
    std::uint64_t size = BigEndian32(header);
    if (size == 0) {
        box.ToEnd = true;
        box.End = limit;
        return box;
    }
    // Size 1 means the real size follows the type, as 64 bits at byte 8.
    if (size == 1) {
        if (header.size() < LongHeader)
            return std::nullopt;
        size = BigEndian64(header, 8);
        box.PayloadStart = offset + static_cast<std::int64_t>(LongHeader);
    }
    const auto headerSize = static_cast<std::uint64_t>(box.PayloadStart - offset);
    // The lower bound puts End behind the header, so a walk moves on; the upper one keeps offset +
    // size within 64 signed bits.
    if (size < headerSize ||
        size > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() - offset))
        return std::nullopt;
    box.End = offset + static_cast<std::int64_t>(size);
    return box;
}

} // namespace cofferly
