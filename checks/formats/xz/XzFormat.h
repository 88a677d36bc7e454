#pragma once

#include "checks/Magic.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// What every xz stream holds: its 12-byte header and footer, and the sizes they imply.
inline constexpr std::size_t XzHeadSize = 12;
inline constexpr std::size_t XzFooterSize = 12;
inline constexpr std::array<TMagic, 1> XzMagic{{{0, std::string_view("\xFD"
                                                                     "7zXZ\0",
                                                                     6)}}};
inline constexpr std::size_t XzMagicSize = XzMagic[0].Bytes.size();

// Whether head holds the stream header's magic bytes, valid flags and their CRC32.
bool XzHeadHolds(std::span<const std::uint8_t> head);
// Whether footer holds the stream footer's magic bytes, valid flags and their CRC32.
bool XzFooterHolds(std::span<const std::uint8_t> footer);
// The size of the check value behind each block, by the check type in the stream flags.
std::int64_t XzCheckSize(std::uint8_t flags);
// The size rounded up to xz's four-byte alignment.
constexpr std::uint64_t XzAligned(std::uint64_t size) {
    return (size + 3) & ~std::uint64_t{3};
}

// An xz variable-length integer of up to nine bytes, seven bits in each, taken one by one from
// next (a byte, or -1 where there are no more); nothing when it runs out or is not the shortest
// form.
template <typename TNext> std::optional<std::uint64_t> ReadXzNumber(TNext&& next) {
    std::uint64_t value = 0;
    for (int at = 0; at < 9; ++at) {
        const int byte = next();
        if (byte < 0)
            return std::nullopt;
        value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * at);
        if ((byte & 0x80) == 0)
            return at > 0 && byte == 0 ? std::nullopt : std::optional(value);
    }
    return std::nullopt;
}

} // namespace cofferly
