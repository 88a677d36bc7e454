/*
 * Follows the ID3v2 tags chained from offset 0 to their end, and tests whether one changed size
 * byte in the first tag explains frames that start elsewhere. That test expects size bytes the
 * first function has accepted.
 */
#include "Id3v2Tags.h"

#include "Mp3Reader.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::size_t Id3Header = 10;
constexpr std::uint8_t Id3Footer = 0x10;

// Every tag of the chain starts as the first does, with the identifier that is the kind's magic.
bool StartsTag(std::span<const std::uint8_t> bytes) {
    return HoldsMagic(Mp3Magic, bytes);
}

} // namespace

std::int64_t Id3v2TagsEnd(TReadWindow& window) {
    std::int64_t offset = 0;
    for (auto tag = window.At(offset, Id3Header); StartsTag(tag);
         tag = window.At(offset, Id3Header)) {
        // A tag cut off inside its header is refused too, before its later bytes are read.
        if (tag.size() < Id3Header || tag[3] < 2 || tag[3] > 4 ||
            std::any_of(tag.begin() + 6, tag.end(), [](std::uint8_t b) { return b >= 0x80; }))
            return -1;
        // Seven bits count in each byte: 00 00 02 01 gives 2 * 128 + 1 = 257. The size leaves out
        // header and footer, so this tag takes 267 bytes, or 277 with a footer.
        const std::int64_t size = std::int64_t{tag[6]} << 21 | std::int64_t{tag[7]} << 14 |
                                  std::int64_t{tag[8]} << 7 | tag[9];
        offset += static_cast<std::int64_t>(Id3Header) + size +
                  ((tag[5] & Id3Footer) != 0 ? static_cast<std::int64_t>(Id3Header) : 0);
    }
    return offset;
}

bool Id3v2SizeGarbled(TReadWindow& window, std::int64_t tagsEnd, std::int64_t firstFrame) {
    const auto tag = window.At(0, Id3Header);
    if (tag.size() < Id3Header || firstFrame == tagsEnd)
        return false;
    const std::int64_t footer =
        (tag[5] & Id3Footer) != 0 ? static_cast<std::int64_t>(Id3Header) : 0;
    const auto sizeBytes = tag.subspan(6, 4);
    for (std::size_t i = 0; i + 1 < sizeBytes.size(); ++i)
        for (std::int64_t value = 0; value < 0x80; ++value) {
            // With size bytes 00 00 02 01 and frames at 139, i = 2 and value = 1 give 129 + 10, a
            // match.
            std::int64_t size = 0;
            for (std::size_t j = 0; j < sizeBytes.size(); ++j)
                size = size << 7 | (i == j ? value : sizeBytes[j]);
            if (static_cast<std::int64_t>(Id3Header) + size + footer == firstFrame)
                return true;
        }
    return false;
}

} // namespace cofferly
