#pragma once

#include "OleFat.h"
#include "checks/FlawSpread.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cofferly {

// A compound file's directory, read along its FAT chain: each entry's type, colour, name and
// sibling and child ids checked, the first one the root storage, and every stream's sectors
// followed along the FAT (or the mini FAT, for the small streams kept in the root's mini stream)
// as far as its size needs them. Following chains takes at most a few steps for each sector.
class TOleDirectory {
public:
    TOleDirectory(TFinishedOutput& output, const TOleHeader& header, const TOleFat& fat)
        : output_(output), header_(header), fat_(fat),
          steps_(2 * static_cast<std::int64_t>(fat.Entries().size())) {}

    // False when the directory, or a chain that a stream's entry leads to, is not whole; an
    // entry whose own fields are off goes into flaws, and its chain is not followed.
    bool IsWhole(TFlawSpread& flaws);

private:
    struct TStream {
        std::uint32_t Start;
        std::uint64_t Size;
    };

    std::optional<std::vector<std::uint32_t>> DirectoryChain();
    bool EntryIsWhole(std::span<const std::uint8_t> entry, std::uint64_t index,
                      std::uint64_t count) const;
    TStream StreamOf(std::span<const std::uint8_t> entry) const;
    // Where entry index lies in the output.
    std::int64_t EntryOffset(const std::vector<std::uint32_t>& chain, std::uint64_t index) const;
    // Whether a chain from start runs for count links through table, each within the table.
    bool ChainHolds(const std::vector<std::uint32_t>& table, std::uint32_t start,
                    std::uint64_t count);
    std::optional<std::vector<std::uint32_t>> MiniFat(std::uint64_t miniStreamSize);

    TFinishedOutput& output_;
    const TOleHeader& header_;
    const TOleFat& fat_;
    std::int64_t steps_;
};

} // namespace cofferly
