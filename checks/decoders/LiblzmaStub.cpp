// A build without liblzma has no xz or lzip decoder (see checks/CMakeLists.txt).

#include "Liblzma.h"

namespace cofferly {

std::unique_ptr<TDecoder> MakeXzDecoder(TXzStreams) {
    return nullptr;
}

std::unique_ptr<TDecoder> MakeLzipDecoder() {
    return nullptr;
}

} // namespace cofferly
