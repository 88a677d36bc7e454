#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace cofferly {

// Where the images that a Multi-Picture Format segment (APP2 "MPF\0": MPO files, a gain map
// behind an Ultra HDR photo) lists after the first one start in the file, in ascending order.
// Its content is a TIFF header and an index directory whose MP entry (tag 0xB002) holds 16 bytes
// per image: attributes, size, and the image's offset from the TIFF header on, 0 for the first
// image. content is the segment's content, behind its length, and contentOffset where it stands
// in the file. Nothing when the content is no such index.
std::vector<std::int64_t> MpfFollowingImages(std::span<const std::uint8_t> content,
                                             std::int64_t contentOffset);

} // namespace cofferly
