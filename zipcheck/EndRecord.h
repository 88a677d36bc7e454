#pragma once

#include "engine/FileLayer.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace cofferly {

// The end-of-central-directory record: its signature, and its size without the comment that
// follows it.
inline constexpr std::array<std::uint8_t, 4> EndRecordSignature = {'P', 'K', 5, 6};
inline constexpr std::size_t EndRecordSize = 22;

// True when the end-of-central-directory record at offset stands where its own fields put it:
// right behind the central directory it names, or behind a ZIP64 end locator that points to a
// ZIP64 end record that ends at the locator and stands right behind its central directory. A
// signature that merely occurs in a comment, in entry data or in the fill hardly ever does.
bool EndRecordInPlace(TFinishedOutput& output, std::int64_t offset);

} // namespace cofferly
