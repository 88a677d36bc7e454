#include "RarChain.h"

namespace cofferly {

TFormatEnd RarChainStops(std::int64_t offset, std::int64_t reach, const TFormatRead& read,
                         std::int64_t size) {
    if (offset == read.FillStart)
        return TFormatEnd::Ends(offset);
    if (reach > read.FillStart)
        return TFormatEnd::Ends(size, ecUnsettled);
    return TFormatEnd::Broken();
}

} // namespace cofferly
