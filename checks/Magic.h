#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace cofferly {

// Bytes a kind of file holds at a fixed offset from its start. A kind's magic is a list of them,
// all of which its files hold.
struct TMagic {
    std::size_t At = 0;
    std::string_view Bytes;
};

// Whether head holds every one of magic's bytes.
bool HoldsMagic(std::span<const TMagic> magic, std::span<const std::uint8_t> head);

// Whether head holds magic partly, the way a mistyped lock string leaves it: all but one or two
// of its bytes right, and at least three right. A mistyped character changes one key byte in every
// few, so it leaves most of the magic whole; noise gets three given bytes right about once in
// sixteen million, so a head this close is no chance. Kinds whose magic is shorter than four
// bytes are never judged so.
bool MagicGarbled(std::span<const TMagic> magic, std::span<const std::uint8_t> head);

} // namespace cofferly
