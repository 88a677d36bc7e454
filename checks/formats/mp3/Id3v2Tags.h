#pragma once

#include "checks/formats/ReadWindow.h"

#include <cstdint>

namespace cofferly {

// Where the ID3v2 tags at an MP3 file's start end: 0 when it starts with none; -1 when a tag's
// header is garbled (a version other than 2 to 4, or a size byte with its high bit set).
std::int64_t Id3v2TagsEnd(TReadWindow& window);

// Whether the first ID3v2 tag's size, with one of its three high syncsafe bytes changed, would
// end the tag where the frames start instead: a size a mistyped key byte changed. The lowest
// byte is left out: a few bytes of junk between a tag and the frames are not rare.
bool Id3v2SizeGarbled(TReadWindow& window, std::int64_t tagsEnd, std::int64_t firstFrame);

} // namespace cofferly
