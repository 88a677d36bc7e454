#pragma once

#include "ElfTables.h"
#include "checks/FlawSpread.h"
#include "checks/FormatReader.h"

#include <cstdint>

namespace cofferly {

// What the section header table gives: where the furthest of the table and the sections' bytes
// ends (0 without a table), and the first section header's counts for those the file header
// cannot hold. A table of more sections than any file holds is not walked, and leaves the end
// open.
struct TElfSectionWalk {
    bool Present = false;
    bool Open = false;
    std::int64_t End = 0;
    TElfSection First;
};

// Walks the section header table: the table and every section's bytes lie inside the output, and
// the name table's index inside the table, or the structure is broken at one place (into
// broken). Odd fields (a type, flags or an alignment none uses, a name outside the name table, a
// link to no section, sections overlapping) are flaws noted in flaws.
TElfSectionWalk WalkElfSections(TFinishedOutput& output, const TElfForm& form,
                                const TElfHeader& header, TFlawSpread& flaws, TFormatEnd& broken);

} // namespace cofferly
