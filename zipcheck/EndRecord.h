#pragma once

#include "engine/FileLayer.h"

#include <cstdint>

namespace cofferly {

// True when the end-of-central-directory record at offset stands where its own fields put it:
// right behind the central directory it names, or behind a ZIP64 end locator that points to a
// ZIP64 end record that ends at the locator and stands right behind its central directory. A
// signature that merely occurs in a comment, in entry data or in the fill hardly ever does.
bool EndRecordInPlace(TFinishedOutput& output, std::int64_t offset);

} // namespace cofferly
