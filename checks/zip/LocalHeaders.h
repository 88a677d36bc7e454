#pragma once

#include "CentralEntry.h"
#include "ZipLayout.h"
#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cofferly {

// The local headers of one archive, each looked at where the central directory points, shifted
// as the layout says.
class TLocalHeaders {
public:
    TLocalHeaders(TFinishedOutput& output, const TZipLayout& layout);

    // Where the entry's data starts, when its local header stands there with its signature, the
    // entry's name (length and bytes) and compression method, and its data of the central
    // directory's compressed size ends before the central directory. Unless either header flags a
    // data descriptor, the local CRC and sizes must be the central ones too (a size of all ones
    // stands for the ZIP64 extra field and is passed over): unzip or bsdtar refuse an archive where
    // they differ. Versions, times and flags are not compared, nor CRCs and sizes beside a data
    // descriptor: they differ between the two headers in archives that every ZIP tool reads.
    std::optional<std::int64_t> DataStart(const TCentralEntry& entry);

private:
    bool AgreesWith(const TCentralEntry& entry) const;

    TFinishedOutput& output_;
    TZipLayout layout_;
    std::vector<std::uint8_t> header_;
};

} // namespace cofferly
