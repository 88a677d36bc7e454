#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// An xz file of one or more streams with their padding. The first stream header's CRC32 is
// compared; the end is where the last footer whose CRC32 holds ends (footers end four-aligned),
// when the chain of streams behind it reaches back to offset 0: each footer points back to its
// index (CRC32; its records' sizes add up to the blocks before it), each index to its stream
// header (CRC32, the footer's flags) and each record to a block header (CRC32, the same sizes),
// with only zero padding between streams; zero padding behind the last footer belongs to the
// file. The contents are decoded with their check values as far as DecodeLimit allows, where the
// build has a decoder. A head that does not hold, no such chain, or contents that do not decode
// is a broken structure.
class TXzReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
