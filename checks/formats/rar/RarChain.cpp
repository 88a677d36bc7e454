/*
 * Judges a stopped chain by position alone, testing for an exact landing first because a header
 * there also reaches into the fill.
 */
#include "RarChain.h"

namespace cofferly {

TFormatEnd RarChainStops(std::int64_t offset, std::int64_t reach, const TFormatRead& read,
                         std::int64_t size, const TFormatEnd& broken) {
    if (offset == read.FillStart)
        return TFormatEnd::Ends(offset);
    if (reach > read.FillStart)
        return TFormatEnd::Ends(size, ecUnsettled);
    return broken;
}

} // namespace cofferly
