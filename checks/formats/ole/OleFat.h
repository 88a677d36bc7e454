#pragma once

#include "OleHeader.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cofferly {

// A compound file's sector allocation table (FAT), its sectors found through the header's DIFAT
// entries and the DIFAT sectors' chain. It keeps the entries of the sectors the output holds.
class TOleFat {
public:
    // Nothing when a FAT or DIFAT sector lies outside the output, or an entry is neither a sector
    // the FAT covers nor one of the values with a meaning of their own.
    static std::optional<TOleFat> Read(TFinishedOutput& output, const TOleHeader& header,
                                       std::uint32_t sectorsInOutput);

    // The entries kept: one for each sector the output holds, as far as the FAT covers them.
    const std::vector<std::uint32_t>& Entries() const { return entries_; }
    // One past the highest sector the FAT does not mark free, among those the output holds.
    std::uint32_t SectorsInUse() const;
    // Whether the FAT marks a sector beyond the output's end as in use.
    bool UsesSectorsPastTheOutput() const { return usesPastOutput_; }

private:
    std::vector<std::uint32_t> entries_;
    bool usesPastOutput_ = false;
};

} // namespace cofferly
