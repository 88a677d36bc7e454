#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <functional>

namespace cofferly {

// One block as the index of an xz stream lists it.
struct TXzRecord {
    std::uint64_t Unpadded = 0;
    std::uint64_t Uncompressed = 0;
};

// Whether the CRC32 in the last four bytes of the index at [start, end) covers the rest of it.
bool XzIndexCrcHolds(TFinishedOutput& output, std::int64_t start, std::int64_t end);

// Walks the index at [start, end): its indicator, its count and each record, handed to record in
// order, then its zero padding up to the CRC32 in its last four bytes. False when it is malformed,
// does not fill exactly that room, or record returns false.
bool WalkXzIndex(TFinishedOutput& output, std::int64_t start, std::int64_t end,
                 const std::function<bool(const TXzRecord&)>& record);

} // namespace cofferly
