/*
 * Settles where a text output ends from the byte before the fill, once its start looks like text
 * and no mistyped lock string character shows.
 */
#include "TextReader.h"

#include "MistypedCharacter.h"
#include "TextBytes.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>

namespace cofferly {

bool EndsALine(std::uint8_t last) {
    return last == '\n' || last == '\0';
}

TFormatEnd TTextReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::int64_t end = read.FillStart;
    if (end <= 0)
        return TFormatEnd::Other();
    const std::vector<std::uint8_t> head =
        BytesAt(output, 0, static_cast<std::size_t>(std::min<std::int64_t>(end, TextSniffSize)));
    if (!LooksLikeText(head))
        return TFormatEnd::Other();
    // Tested before the last byte is looked at, since a mistyped character may have changed that
    // byte too.
    if (ShowsMistypedCharacter(output, std::min(end, DecodeLimit(read)), read.KeyPeriod))
        return TFormatEnd::Broken("bytes of one lock string character", bkSpread);
    const std::vector<std::uint8_t> last = BytesAt(output, end - 1, 1);
    // A last byte that cannot be read counts as a missing line end.
    if (!last.empty() && EndsALine(last[0]))
        return TFormatEnd::Ends(end);
    TFormatEnd open = TFormatEnd::Ends(output.Size(), ecUnsettled);
    open.Reason = "its last line has no line end";
    return open;
}

} // namespace cofferly
