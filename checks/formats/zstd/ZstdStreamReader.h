#pragma once

#include "checks/streams/StreamReader.h"

#include <memory>

namespace cofferly {

// The reader that follows zstd frames through an unlocked stream; null in a build without
// libzstd.
std::unique_ptr<TStreamReader> MakeZstdStreamReader();

} // namespace cofferly
