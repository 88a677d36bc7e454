/*
 * Follows an MPF segment from its signature through the TIFF header and the index directory to the
 * MP entry, and turns the image offsets there into file positions. TTiffNumbers reads in the
 * header's byte order but checks no bounds, so each read of it follows a Holds call that covers
 * it. Whatever does not fit gives an empty list.
 */
#include "JpegMpf.h"

#include "checks/ByteOrder.h"
#include "checks/Magic.h"

#include <algorithm>

namespace cofferly {
namespace {

// The length is given because the text holds a zero byte, at which a plain literal's view would
// end.
constexpr std::string_view MpfSignature{"MPF\0", 4};
constexpr std::size_t TiffHeaderSize = 8;
constexpr std::size_t DirectoryEntrySize = 12;
constexpr std::size_t MpEntrySize = 16;
constexpr std::size_t MostImages = 64;
constexpr std::uint16_t MpEntryTag = 0xB002;
constexpr std::size_t ImageOffsetAt = 8;

// The TIFF header's numbers, in the byte order it names.
class TTiffNumbers {
public:
    TTiffNumbers(std::span<const std::uint8_t> tiff, bool bigEndian)
        : tiff_(tiff), bigEndian_(bigEndian) {}

    bool Holds(std::size_t at, std::size_t count) const {
        // Comparing at first keeps the subtraction from wrapping below zero, and no sum of the two
        // can overflow.
        return at <= tiff_.size() && tiff_.size() - at >= count;
    }
    std::uint16_t U16(std::size_t at) const {
        return bigEndian_ ? BigEndian16(tiff_, at) : LittleEndian16(tiff_, at);
    }
    std::uint32_t U32(std::size_t at) const {
        return bigEndian_ ? BigEndian32(tiff_, at) : LittleEndian32(tiff_, at);
    }

private:
    std::span<const std::uint8_t> tiff_;
    bool bigEndian_;
};

} // namespace

std::vector<std::int64_t> MpfFollowingImages(std::span<const std::uint8_t> content,
                                             std::int64_t contentOffset) {
    if (!HoldsBytes(content, 0, MpfSignature))
        return {};
    const std::span<const std::uint8_t> tiff = content.subspan(MpfSignature.size());
    const bool bigEndian = HoldsBytes(tiff, 0, {"MM\0*", 4});
    if (!bigEndian && !HoldsBytes(tiff, 0, {"II*\0", 4}))
        return {};
    const TTiffNumbers numbers(tiff, bigEndian);
    const std::size_t directory = numbers.Holds(0, TiffHeaderSize) ? numbers.U32(4) : 0;
    if (directory == 0 || !numbers.Holds(directory, 2))
        return {};
    const std::size_t count = numbers.U16(directory);
    std::vector<std::int64_t> starts;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = directory + 2 + i * DirectoryEntrySize;
        if (!numbers.Holds(entry, DirectoryEntrySize))
            return {};
        if (numbers.U16(entry) != MpEntryTag)
            continue;
        // The entry's count field, taken as a size in bytes: three images give 48. The field
        // behind it is the entries' offset from the TIFF header.
        const std::size_t size = numbers.U32(entry + 4);
        const std::size_t at = numbers.U32(entry + 8);
        if (size % MpEntrySize != 0 || size / MpEntrySize > MostImages || !numbers.Holds(at, size))
            return {};
        // Offsets count from the TIFF header, 4 bytes into the content: with the content at 1000,
        // an offset of 5000 means 6004 in the file.
        const std::int64_t base = contentOffset + static_cast<std::int64_t>(MpfSignature.size());
        for (std::size_t image = at; image < at + size; image += MpEntrySize)
            if (const std::uint32_t offset = numbers.U32(image + ImageOffsetAt); offset != 0)
                starts.push_back(base + offset);
        std::sort(starts.begin(), starts.end());
        return starts;
    }
    return {};
}

} // namespace cofferly
