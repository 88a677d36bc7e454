#pragma once

#include "engine/FileLayer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace cofferly {

// The header of one box of an ISO base media file (MP4, QuickTime, HEIF): where it starts, where
// its contents start and where it ends, and its four-character type.
struct TIsoBox {
    std::int64_t Start = 0;
    std::int64_t PayloadStart = 0;
    std::int64_t End = 0;
    std::array<std::uint8_t, 4> Type{};
    // Its size field is 0: the box runs to the end of what holds it.
    bool ToEnd = false;

    bool Is(std::string_view type) const;
};

// The box whose header is at offset, within a holder that ends at limit (End may lie beyond it);
// nothing when the bytes there are no box header: a type of other than printable characters, or
// a size smaller than the header.
std::optional<TIsoBox> IsoBoxAt(TFinishedOutput& output, std::int64_t offset, std::int64_t limit);

} // namespace cofferly
