// The stream readers of a build without their decoding library: there is none, and such a
// stream keeps its whole last block. Each of the three is compiled only when its library is
// missing (see checks/CMakeLists.txt).

#include "DecodingStreamReaders.h"

namespace cofferly {

#ifndef COFFERLY_HAVE_LZMA
std::unique_ptr<TStreamReader> MakeXzStreamReader() {
    return nullptr;
}
#endif

#ifndef COFFERLY_HAVE_ZSTD
std::unique_ptr<TStreamReader> MakeZstdStreamReader() {
    return nullptr;
}
#endif

#ifndef COFFERLY_HAVE_BZIP2
std::unique_ptr<TStreamReader> MakeBzip2StreamReader() {
    return nullptr;
}
#endif

} // namespace cofferly
