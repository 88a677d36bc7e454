#pragma once

#include "engine/FileLayer.h"
#include "engine/Keys.h"

#include <cstdint>
#include <vector>

namespace cofferly {

// Where an unlocked ZIP archive may end: right after an end-of-central-directory record and its
// comment, with nothing behind it but the fill that locking added to the last block (the key
// block's bytes at their block positions), or nothing at all. Several records may qualify when a
// comment or the fill holds the record's signature; the ends come from the last record found to
// the first, each once. Only the tail of output is read: the last block and the largest comment.
std::vector<std::int64_t> PossibleArchiveEnds(TFinishedOutput& output, const TKeyBlock& keyBlock);

} // namespace cofferly
