#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>

namespace cofferly {

// The size a pax extended header ('x') of count bytes at offset gives the next member, which
// then stands instead of that member's own size field; nothing when it gives none. Its records
// ("LENGTH KEY=VALUE\n") are read up to the first that is not well formed, as tar warns and
// goes on.
std::optional<std::uint64_t> PaxSize(TFinishedOutput& output, std::int64_t offset,
                                     std::uint64_t count);

} // namespace cofferly
