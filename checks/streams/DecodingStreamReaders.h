#pragma once

#include "StreamReader.h"

#include <memory>

namespace cofferly {

// Stream readers that decode with an optional library: each gives null when the build lacks it.
std::unique_ptr<TStreamReader> MakeXzStreamReader();
std::unique_ptr<TStreamReader> MakeZstdStreamReader();
std::unique_ptr<TStreamReader> MakeBzip2StreamReader();

} // namespace cofferly
