/*
 * Reads the directory in one piece, then checks each entry's range against the output and judges
 * the bytes there as a PNG image or as a bitmap's info header. Hard faults end the reading at
 * once, while a bitmap's lesser faults gather in one TFlawSpread that has its say on the final
 * verdict. The furthest image end becomes the end of the file, whatever order the images lie in.
 */
#include "IcoReader.h"

#include "checks/ByteOrder.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"
#include "checks/formats/OutputStretch.h"
#include "checks/formats/PngReader.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 6;
constexpr std::size_t EntrySize = 16;
// Just reaches the end of the longer headers' bits field, at bytes 14 and 15; the core header
// needs only 12 bytes.
constexpr std::size_t BitmapHeaderRead = 16;
// The 12 must stay first: BitmapHolds takes that element for the core header with its narrower
// fields.
constexpr std::array<std::uint32_t, 4> BitmapHeaderSizes{12, 40, 108, 124};
constexpr std::array<std::uint16_t, 6> PixelBits{1, 4, 8, 16, 24, 32};
// The directory gives 0 for a width or height of 256.
constexpr std::uint32_t FullSide = 256;

struct TEntry {
    std::uint32_t Width;
    std::uint32_t Height;
    std::int64_t Size;
    std::int64_t Offset;
};

// Rounds a row up to whole 32-bit words: 17 pixels of 1 bit take (17 + 31) / 32 * 4 = 4 bytes, and
// 33 pixels take 8.
std::int64_t RowBytes(std::int64_t width, std::int64_t bits) {
    return (width * bits + 31) / 32 * 4;
}

// Judges a bitmap image by its info header: broken where a decoder stops, with its lesser faults
// noted in flaws.
bool BitmapHolds(std::span<const std::uint8_t> header, const TEntry& entry, TFlawSpread& flaws) {
    const std::uint32_t size = LittleEndian32(header);
    if (std::find(BitmapHeaderSizes.begin(), BitmapHeaderSizes.end(), size) ==
        BitmapHeaderSizes.end())
        return false;
    const bool core = size == BitmapHeaderSizes[0];
    // The core header keeps both sides as 16-bit values at 4 and 6, the longer ones as signed
    // 32-bit values at 4 and 8, so a negative side is refused below.
    const std::int64_t width = core ? LittleEndian16(header.subspan(4))
                                    : static_cast<std::int32_t>(LittleEndian32(header.subspan(4)));
    const std::int64_t height = core ? LittleEndian16(header.subspan(6))
                                     : static_cast<std::int32_t>(LittleEndian32(header.subspan(8)));
    const std::uint16_t planes = LittleEndian16(header.subspan(core ? 8 : 12));
    const std::uint16_t bits = LittleEndian16(header.subspan(core ? 10 : 14));
    if (planes > 1 || width <= 0 || height <= 0 ||
        std::find(PixelBits.begin(), PixelBits.end(), bits) == PixelBits.end())
        return false;
    // The height counts the colour rows and the mask's rows.
    const std::int64_t rows = height / 2;
    // A 32 by 32 icon stores a height of 64, which gives 32 rows and agrees with its directory
    // entry.
    if (width != entry.Width || rows != entry.Height)
        flaws.Note(entry.Offset, "image dimensions");
    // Browsers and Windows take 32-bit images whose mask rows are missing, as favicons often are.
    if (entry.Size < size + RowBytes(width, bits) * rows)
        flaws.Note(entry.Offset, "image size");
    return true;
}

} // namespace

TFormatEnd TIcoReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (!HoldsMagic(IcoMagic, header) && !HoldsMagic(CurMagic, header))
        return TFormatEnd::Other();
    if (header.size() != HeaderSize)
        return TFormatEnd::Broken("directory", bkOnePlace);
    const std::size_t count = LittleEndian16(std::span(header).subspan(4));
    // A count of at most 65535 keeps this read under 1 MiB.
    const std::vector<std::uint8_t> directory = BytesAt(output, HeaderSize, count * EntrySize);
    if (count == 0 || directory.size() != count * EntrySize)
        return TFormatEnd::Broken("directory", bkOnePlace);
    const auto directoryEnd = static_cast<std::int64_t>(HeaderSize + directory.size());
    TFlawSpread flaws;
    std::int64_t end = directoryEnd;
    // Images may overlap, so the bytes of all of them could add up to far more than the file's:
    // the PNG images are read while the budget lasts.
    std::int64_t budget = read.Verify ? output.Size() : DecodeBudget;
    for (std::size_t i = 0; i < count; ++i) {
        const auto record = std::span(directory).subspan(i * EntrySize);
        const TEntry entry{record[0] == 0 ? FullSide : record[0],
                           record[1] == 0 ? FullSide : record[1], LittleEndian32(record.subspan(8)),
                           LittleEndian32(record.subspan(12))};
        // Size and Offset were widened from 32 to 64 bits, so their sum cannot wrap.
        if (entry.Offset < directoryEnd || entry.Size == 0 ||
            entry.Offset + entry.Size > output.Size())
            return TFormatEnd::Broken("image offset or size", bkOnePlace);
        // Raised before the budget test, so that an image passed over unread still counts towards
        // the file's end.
        end = std::max(end, entry.Offset + entry.Size);
        const std::vector<std::uint8_t> head = BytesAt(output, entry.Offset, BitmapHeaderRead);
        if (HoldsMagic(PngMagic, head)) {
            // When verifying, the budget starts as the whole output, so images that do not overlap
            // all fit.
            if (entry.Size > budget)
                continue;
            budget -= entry.Size;
            TOutputStretch image(output, entry.Offset, entry.Size);
            const TFormatEnd png = TPngReader().Read(image, {image.Size(), read.Verify});
            if (png.Verdict == fvBroken)
                return png;
            if (png.Verdict != fvEnds)
                return TFormatEnd::Broken("PNG image", bkOnePlace);
        } else if (head.size() != BitmapHeaderRead || !BitmapHolds(head, entry, flaws)) {
            return TFormatEnd::Broken("image header", bkOnePlace);
        }
    }
    // Flaws noted along the way weigh on the verdict only here, once no entry has proved broken.
    return flaws.Judge(TFormatEnd::Ends(end));
}

} // namespace cofferly
