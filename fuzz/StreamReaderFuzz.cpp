// A libFuzzer target for the stream readers (checks/streams/): every input is an unlocked stream
// without its first byte, which steers the size of the pieces it is fed in. The reader must
// follow it without reading outside its pieces, overflowing or running long, and give an end no
// further than the stream.

#include "checks/streams/StreamReader.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cofferly;
    if (size < 2)
        return 0;
    const std::size_t piece = std::size_t{data[0]} * 61 + 1;
    const std::span stream(data + 1, size - 1);
    const auto reader = StreamReaderFor(stream);
    if (reader == nullptr)
        return 0;
    for (std::size_t at = 0; at < stream.size(); at += piece)
        reader->Feed(stream.subspan(at, std::min(piece, stream.size() - at)));
    const auto length = static_cast<std::int64_t>(stream.size());
    const TFormatEnd end = reader->Finish(length / 2);
    if (end.Verdict == fvEnds && (end.End < 0 || end.End > length))
        std::abort();
    return 0;
}
