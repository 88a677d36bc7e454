// A build without libzstd has no zstd decoder (see checks/CMakeLists.txt).

#include "Libzstd.h"

namespace cofferly {

std::unique_ptr<TDecoder> MakeZstdDecoder() {
    return nullptr;
}

} // namespace cofferly
