/*
 * Keeps only the lowest and highest flaw offsets, which are enough to tell one spot from spread
 * damage.
 */
#include "FlawSpread.h"

#include <algorithm>

namespace cofferly {

void TFlawSpread::Note(std::int64_t offset, std::string_view reason) {
    if (first_ < 0) {
        reason_ = reason;
        first_ = offset;
        last_ = offset;
        return;
    }
    first_ = std::min(first_, offset);
    last_ = std::max(last_, offset);
}

bool TFlawSpread::Spread() const {
    // Flaws at 100 and 163 are one spot; at 100 and 164 they are spread.
    return first_ >= 0 && last_ - first_ >= SpreadDistance;
}

TFormatEnd TFlawSpread::Judge(const TFormatEnd& end) const {
    return Spread() ? TFormatEnd::Broken(reason_, bkSpread) : end;
}

} // namespace cofferly
