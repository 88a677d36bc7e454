#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A PNG image: its chunks walked from the signature to IEND, every chunk's CRC compared, as
// pngcheck does. A bad CRC, a chunk name that is not four letters, a first chunk other than IHDR,
// or a chunk that runs past the output's end is a broken structure. The image ends behind IEND.
class TPngReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
