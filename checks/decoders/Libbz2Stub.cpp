// A build without libbz2 has no bzip2 decoder (see checks/CMakeLists.txt).

#include "Libbz2.h"

namespace cofferly {

std::unique_ptr<TDecoder> MakeBzip2Decoder() {
    return nullptr;
}

} // namespace cofferly
