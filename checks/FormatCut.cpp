/*
 * Maps a format's end to the length kept: settled End 90, fillStart 80, size 100 gives 90.
 */
#include "FormatCut.h"

#include <algorithm>

namespace cofferly {

std::int64_t FormatCut(const TFormatEnd& end, std::int64_t fillStart, std::int64_t size) {
    if (end.End <= fillStart)
        return fillStart;
    if (end.Certainty == ecUnsettled || end.End > size)
        return size;
    return end.End;
}

} // namespace cofferly
