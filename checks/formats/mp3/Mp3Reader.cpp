/*
 * Passes over the leading ID3v2 tags and lets the frame chain judge the rest from where they end;
 * without a tag, a frame must stand at offset 0.
 */
#include "Mp3Reader.h"

#include "Id3v2Tags.h"
#include "MpegFrameChain.h"

namespace cofferly {

TFormatEnd TMp3Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    TMpegFrameChain chain(output, read);
    const std::int64_t tagsEnd = Id3v2TagsEnd(chain.Window());
    if (tagsEnd < 0)
        return TFormatEnd::Broken("ID3v2 tag header", bkOnePlace);
    if (tagsEnd > output.Size())
        return TFormatEnd::Broken("ID3v2 tag size", bkOnePlace);
    if (tagsEnd == 0)
        return chain.FrameAt(0) ? chain.From(0) : TFormatEnd::Other();
    const TFormatEnd end = chain.From(tagsEnd);
    // Asked only after From has run; a garbled size overrides whatever verdict the chain gave.
    return Id3v2SizeGarbled(chain.Window(), tagsEnd, chain.FirstFrame())
               ? TFormatEnd::Broken("ID3v2 tag size", bkOnePlace)
               : end;
}

} // namespace cofferly
