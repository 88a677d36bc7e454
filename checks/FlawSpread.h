#pragma once

#include "FormatReader.h"

#include <cstdint>
#include <string_view>

namespace cofferly {

// The flaws a reader walked past, and whether they lie as a wrong lock string spreads them. A
// mistyped character of an m-character lock string changes one byte in every m all through the
// file, and a wholly wrong one nearly every byte, so their flaws stand far apart. A file made by
// others may carry one bad spot that its kind's own tools pass over, perhaps with a warning: one
// flaw, or several close together, is no sign of a wrong lock string.
class TFlawSpread {
public:
    // Notes a flaw found at offset, in a few words of a string literal.
    void Note(std::int64_t offset, std::string_view reason);
    // Whether the flaws lie at places at least SpreadDistance apart.
    bool Spread() const;
    // Broken, with the first flaw's reason, where the flaws are spread; end otherwise.
    TFormatEnd Judge(const TFormatEnd& end) const;

    // How far apart two flaws stand to be two places rather than one spot.
    static constexpr std::int64_t SpreadDistance = 64;

private:
    std::string_view reason_;
    std::int64_t first_ = -1;
    std::int64_t last_ = -1;
};

} // namespace cofferly
