#pragma once

#include "checks/streams/StreamReader.h"

#include <memory>

namespace cofferly {

// The reader that follows bzip2 streams through an unlocked stream; null in a build without
// libbz2.
std::unique_ptr<TStreamReader> MakeBzip2StreamReader();

} // namespace cofferly
