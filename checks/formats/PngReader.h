#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The signature every PNG image starts with.
inline constexpr std::array<TMagic, 1> PngMagic{{{0, "\x89PNG\r\n\x1A\n"}}};

// A PNG image: its chunks walked from the signature to IEND, and their CRCs compared as pngcheck
// does: those of the chunks in the first MiB of chunk data, or of all with TFormatRead::Verify. A
// bad CRC, a chunk name that is not four letters, a first chunk other than IHDR, or a chunk that
// runs past the output's end is a broken structure. The image ends behind IEND.
class TPngReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
