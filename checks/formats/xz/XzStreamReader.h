#pragma once

#include "checks/streams/StreamReader.h"

#include <memory>

namespace cofferly {

// The reader that follows xz streams through an unlocked stream; null in a build without liblzma.
std::unique_ptr<TStreamReader> MakeXzStreamReader();

} // namespace cofferly
