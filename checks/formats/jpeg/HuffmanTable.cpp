/*
 * Numbers canonical Huffman codes from the counts per length and looks values up by them. Build
 * records each length's first code, code count and index of its first value; Decode needs only
 * these and the values. Build reads 16 counts, and the caller must pass at least as many values as
 * they add up to, since Decode indexes values_ unchecked.
 */
#include "HuffmanTable.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr int MaxDcValue = 15;

} // namespace

std::optional<THuffmanTable> THuffmanTable::Build(std::span<const std::uint8_t> counts,
                                                  std::span<const std::uint8_t> values, bool dc) {
    if (dc && std::any_of(values.begin(), values.end(),
                          [](std::uint8_t value) { return value > MaxDcValue; }))
        return std::nullopt;
    THuffmanTable table;
    table.values_.assign(values.begin(), values.end());
    int longest = 0;
    for (int length = 1; length <= MaxLength; ++length)
        if (counts[static_cast<std::size_t>(length - 1)] > 0)
            longest = length;
    int code = 0;
    int index = 0;
    for (int length = 1; length <= MaxLength; ++length) {
        const int count = counts[static_cast<std::size_t>(length - 1)];
        const auto at = static_cast<std::size_t>(length);
        table.first_[at] = code;
        table.count_[at] = count;
        table.index_[at] = index;
        code += count;
        index += count;
        // Two codes of length 1 are 0 and 1, so code reaches 2 = 1 << 1: the all-ones code was
        // given out, and the table is refused.
        if (length <= longest && code >= 1 << length)
            return std::nullopt;
        code <<= 1;
    }
    return table;
}

int THuffmanTable::Decode(TJpegBits& bits) const {
    int code = 0;
    for (int length = 1; length <= MaxLength; ++length) {
        const auto at = static_cast<std::size_t>(length);
        code = code << 1 | bits.Bit();
        // With counts 0, 2, 1 the bits 100 match at length 3: first_ is 4, offset 0, index_ 2, so
        // the third value.
        const int offset = code - first_[at];
        if (offset >= 0 && offset < count_[at])
            return values_[static_cast<std::size_t>(index_[at] + offset)];
    }
    return -1;
}

} // namespace cofferly
