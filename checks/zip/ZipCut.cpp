/*
 * Takes the later of the declared end and the fill's start, capped at the output's size.
 */
#include "ZipCut.h"

#include "ZipFormat.h"

#include <algorithm>

namespace cofferly {

std::int64_t ZipCut(const TZipLayout& layout, std::int64_t fillStart, std::int64_t size) {
    // A record at 1000 takes 22 bytes, so the fill counts from 1022 at the earliest.
    const std::int64_t fill =
        std::max(fillStart, layout.Record + static_cast<std::int64_t>(EndRecord::Size));
    return std::min(std::max(layout.DeclaredEnd, fill), size);
}

} // namespace cofferly
