#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cofferly {

// How far back an LZ4 match reaches: a linked block's matches reach into the blocks before it.
inline constexpr std::size_t Lz4MatchReach = 64 * 1024;

// Decodes one LZ4 block (literal runs and matches of up to 64 KiB back) onto the end of window,
// whose bytes before it are what the block's matches may reach back into. False when its codes do
// not hold: a run or offset past what it holds, a match before the window's start, or more than
// limit bytes decoded.
bool DecodeLz4Block(std::span<const std::uint8_t> block, std::vector<std::uint8_t>& window,
                    std::size_t limit);

} // namespace cofferly
