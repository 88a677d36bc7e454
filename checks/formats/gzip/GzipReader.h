#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A gzip file of one or more members, each decoded whole with zlib to find where its trailer
// ends, its CRC-32 and ISIZE compared, as gzip -t does. A member that does not decode, or whose
// check values differ, is a broken structure; bytes behind the last member that do not start
// another one are data after the end. The cost is one full decode of the file, which outweighs
// the unlocking itself: measured on a 25 MB file of 135 MB text, 0.45 s of decoding where the
// unlocking took 0.02 s.
class TGzipReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
