#pragma once

#include "engine/FileLayer.h"
#include "engine/Keys.h"

#include <cstdint>
#include <span>
#include <vector>

namespace cofferly {

// The last bytes of an unlocked output, read once: the fill that locking added to the last block,
// and before it room enough for an end record with the longest comment, its ZIP64 locator and
// ZIP64 end record, which is where every ZIP reader looks for the archive's end.
struct TOutputTail {
    std::int64_t Offset = 0;
    std::vector<std::uint8_t> Bytes;

    std::int64_t End() const { return Offset + static_cast<std::int64_t>(Bytes.size()); }
    // The tail's bytes from offset on; offset lies within the tail.
    std::span<const std::uint8_t> From(std::int64_t offset) const {
        return std::span(Bytes).subspan(static_cast<std::size_t>(offset - Offset));
    }
};

TOutputTail ReadTail(TFinishedOutput& output);

// Where the fill starts: the first offset from which every byte to the output's end is the key
// block's byte at its block position, no further back than one block less one byte. Locking fills
// the last block behind the original with bytes that unlock to exactly these, whatever the lock
// string; the original ends here, or later where its own last bytes happen to equal the key bytes
// (about 1 in 256 for each byte, and never for a line end or NUL, which no lock string holds).
std::int64_t FillStart(const TOutputTail& tail, const TKeyBlock& keyBlock);

// Whether the output is one block of nothing but key bytes, as locking an empty file leaves it.
// A file of one block would be the key bytes themselves, and a shorter one their first bytes,
// with no line end or other end of its own: no file a person keeps.
bool IsWholeFill(const TOutputTail& tail, std::int64_t fillStart, const TKeyBlock& keyBlock);

} // namespace cofferly
