// A build without liblzma has no xz decoder (see checks/CMakeLists.txt).

#include "Liblzma.h"

namespace cofferly {

std::unique_ptr<TDecoder> MakeXzDecoder(TXzStreams) {
    return nullptr;
}

} // namespace cofferly
