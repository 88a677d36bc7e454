#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// An IFF file starts with "FORM", its size (big-endian) and its form type; a DjVu document puts
// "AT&T" before it. AIFF and AIFC sound and DjVu are kinds of their own, and any other form type
// of four letters, digits or spaces (ILBM pictures, 8SVX sounds) is read as a plain IFF file.
inline constexpr TMagic IffFormId{0, "FORM"};
inline constexpr std::array<TMagic, 2> AiffMagic{{IffFormId, {8, "AIFF"}}};
inline constexpr std::array<TMagic, 2> AifcMagic{{IffFormId, {8, "AIFC"}}};
inline constexpr std::array<TMagic, 1> DjvuMagic{{{0, "AT&TFORM"}}};
inline constexpr std::array<TMagic, 1> IffMagic{{IffFormId}};

// An IFF FORM (AIFF, AIFC, DjVu, ILBM, 8SVX, ...): its chunk chain walked from the form type to
// the end the FORM size gives, the chunks of nested FORM, LIST, CAT and PROP groups walked to
// their own ends (to a depth limit), every chunk id four printable characters and every odd chunk
// padded to an even length. A chain that runs past its group's end is broken, and so is an AIFF
// or AIFC without its COMM chunk or with one its decoders refuse (no channels, a sample size
// outside 1 to 32 bits). Fewer bytes than a chunk header before a group's end are stray bytes
// that readers pass over. The file ends at 8 bytes past the FORM size's field; a size of 0 or
// 0xFFFFFFFF (a writer that could not go back to fill it in, which leaves its data chunk's size 0
// too) or one beyond the output (a file cut short) leaves the end unsettled. A plain IFF file whose
// size lies beyond the output, or whose form type is no IFF name, is another kind (text that starts
// with "FORM").
class TIffReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
