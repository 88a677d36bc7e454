#pragma once

#include "JpegBits.h"
#include "JpegSegments.h"

#include <cstdint>

namespace cofferly {

enum class TScanDecode {
    sdWhole,   // every MCU decoded
    sdStopped, // the data, the budget or a table ran out first: nothing to judge by
    sdBroken,  // a code no table holds, a restart out of order
};
using enum TScanDecode;

// The Huffman-coded MCUs of one sequential scan, decoded for their structure only (no pixels),
// as long as the cursor stays before budgetEnd.
struct TScanDecoder {
    const TJpegFrame& Frame;
    const TJpegTables& Tables;
    int RestartInterval = 0;
    std::int64_t BudgetEnd = 0;

    TScanDecode Decode(const TJpegScan& scan, TOutputCursor& cursor, TJpegBits& bits) const;
};

} // namespace cofferly
