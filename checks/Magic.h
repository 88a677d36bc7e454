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

// Bytes a kind of file holds at a fixed offset from its start. A kind's magic is a list of them,
// all of which its files hold.
struct TMagic {
    std::size_t At = 0;
    std::string_view Bytes;
};

// Whether head holds every one of magic's bytes.
bool HoldsMagic(std::span<const TMagic> magic, std::span<const std::uint8_t> head);

// Whether head holds magic partly, the way a mistyped lock string leaves it: all but one or two
// of its bytes right, and at least three right, or two of a magic of three bytes. A mistyped
// character changes one key byte in every five or more, so it leaves most of the magic whole, and
// all but one byte of a magic that short; noise gets three given bytes right about once in
// sixteen million, and two of three about once in twenty thousand, so a head this close is no
// chance. Kinds whose magic is shorter than three bytes are never judged so.
bool MagicGarbled(std::span<const TMagic> magic, std::span<const std::uint8_t> head);

} // namespace cofferly
