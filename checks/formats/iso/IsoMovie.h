#pragma once

#include "IsoBox.h"

#include <span>

namespace cofferly {

// Where one media data box's contents lie.
struct TMediaData {
    std::int64_t Begin = 0;
    std::int64_t End = 0;
};

// Whether a movie box, or a movie fragment box, is whole: its containers (tracks, media, sample
// tables, ...) are filled exactly by their children, to a bounded depth; each sample table's size
// agrees with its entry count; and each chunk offset points into one of the media data boxes.
bool MovieHolds(TFinishedOutput& output, const TIsoBox& movie,
                std::span<const TMediaData> mediaData);

} // namespace cofferly
