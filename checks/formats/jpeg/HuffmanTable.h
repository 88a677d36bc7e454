#pragma once

#include "JpegBits.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cofferly {

// A Huffman table of a DHT segment, as libjpeg builds it from the code counts per length and the
// values: a table whose codes overflow their lengths (or hold the all-ones code) is refused.
class THuffmanTable {
public:
    // Nothing when libjpeg refuses the table; a DC table's values are also at most 15.
    static std::optional<THuffmanTable> Build(std::span<const std::uint8_t> counts,
                                              std::span<const std::uint8_t> values, bool dc);

    // The next value; -1 for a code no table holds.
    int Decode(TJpegBits& bits) const;

private:
    static constexpr int MaxLength = 16;

    std::array<int, MaxLength + 1> first_{};
    std::array<int, MaxLength + 1> count_{};
    std::array<int, MaxLength + 1> index_{};
    std::vector<std::uint8_t> values_;
};

} // namespace cofferly
