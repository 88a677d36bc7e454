#pragma once

#include "engine/FileLayer.h"
#include "engine/Keys.h"

#include <cstdint>
#include <vector>

namespace cofferly {

// Where an unlocked ZIP archive may end: right after an end-of-central-directory record and its
// comment, with nothing behind it but the fill that locking added to the last block (the key
// block's bytes at their block positions), or nothing at all. Only records that stand where their
// own fields put them count, so that a signature in a comment, in entry data or in the fill is
// passed over. The ends come in the order of their records, each once. Only the tail of output
// is read (the last block and the largest comment), and the few bytes of the records.
std::vector<std::int64_t> PossibleArchiveEnds(TFinishedOutput& output, const TKeyBlock& keyBlock);

} // namespace cofferly
