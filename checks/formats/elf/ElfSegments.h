#pragma once

#include "ElfTables.h"
#include "checks/FlawSpread.h"
#include "checks/FormatReader.h"

#include <cstdint>

namespace cofferly {

// What the program header table gives: where the furthest of the table and the segments' bytes
// ends (0 without a table), and whether a segment reaches past the output, as it does in a core
// file that its size limit cut short.
struct TElfSegmentWalk {
    bool Present = false;
    std::int64_t End = 0;
    bool PastOutput = false;
};

// Walks the program header table of count entries: the table lies inside the output, or the
// structure is broken at one place (into broken). Odd fields (a type or flags none uses, an
// alignment that is no power of two, a loaded segment larger in the file than in memory or
// placed off its alignment) are flaws noted in flaws.
TElfSegmentWalk WalkElfSegments(TFinishedOutput& output, const TElfForm& form,
                                const TElfHeader& header, std::uint32_t count, TFlawSpread& flaws,
                                TFormatEnd& broken);

} // namespace cofferly
