#include "Magic.h"

#include <algorithm>

namespace cofferly {
namespace {

// Magic shorter than this is never judged garbled: one byte right of two is no sign.
constexpr std::size_t ShortestJudgedMagic = 3;
// How many bytes of a longer magic a garbled head holds at least.
constexpr std::size_t LeastRight = 3;

struct TMatch {
    std::size_t Same = 0;
    std::size_t Total = 0;
};

// How many of magic's bytes head holds, of how many: how near a garbled head comes to the magic.
TMatch Match(std::span<const TMagic> magic, std::span<const std::uint8_t> head) {
    TMatch match;
    for (const TMagic& field : magic) {
        match.Total += field.Bytes.size();
        for (std::size_t i = 0; i < field.Bytes.size() && field.At + i < head.size(); ++i)
            match.Same += static_cast<std::uint8_t>(field.Bytes[i]) == head[field.At + i];
    }
    return match;
}

} // namespace

bool HoldsMagic(std::span<const TMagic> magic, std::span<const std::uint8_t> head) {
    return std::all_of(magic.begin(), magic.end(), [&](const TMagic& field) {
        return HoldsBytes(head, field.At, field.Bytes);
    });
}

bool MagicGarbled(std::span<const TMagic> magic, std::span<const std::uint8_t> head) {
    const TMatch match = Match(magic, head);
    return match.Total >= ShortestJudgedMagic && match.Same < match.Total &&
           match.Same + 2 >= match.Total && match.Same >= std::min(match.Total - 1, LeastRight);
}

} // namespace cofferly
