#pragma once

#include "engine/FileLayer.h"

#include <cstdint>
#include <optional>

namespace cofferly {

// The head of one EBML element (Matroska, WebM): its id with its length marker kept, as the ids
// are written down, and where its data starts and ends.
struct TEbmlElement {
    std::uint32_t Id = 0;
    std::int64_t Start = 0;
    std::int64_t DataStart = 0;
    std::int64_t End = 0;
    // The size is all ones: the element runs on until an element that cannot be its child.
    bool UnknownSize = false;
};

// The element whose head is at offset; nothing when the bytes there are no id of 1 to 4 bytes
// followed by a size of 1 to 8 bytes. End may lie beyond the output.
std::optional<TEbmlElement> EbmlElementAt(TFinishedOutput& output, std::int64_t offset);

// Whether the CRC-32 element crc (id 0xBF) holds the CRC of its parent's data behind it, up to
// the parent's end.
bool EbmlCrcHolds(TFinishedOutput& output, const TEbmlElement& crc, std::int64_t parentEnd);

inline constexpr std::uint32_t EbmlCrcId = 0xBF;

} // namespace cofferly
