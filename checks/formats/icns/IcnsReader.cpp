/*
 * Walks the icon's elements by their lengths, from behind the 8-byte header to the total length,
 * and hands embedded PNG images to the PNG reader through a window on the same output. The first
 * fault ends the walk with a broken verdict that names the part. Elements without a PNG image have
 * only their type and length checked.
 */
#include "IcnsReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"
#include "checks/formats/OutputStretch.h"
#include "checks/formats/PngReader.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 8;

bool IsTypeName(std::span<const std::uint8_t> type) {
    return std::all_of(type.begin(), type.end(),
                       [](std::uint8_t c) { return c >= 0x20 && c < 0x7F; });
}

} // namespace

TFormatEnd TIcnsReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (!HoldsMagic(IcnsMagic, header))
        return TFormatEnd::Other();
    if (header.size() != HeaderSize)
        return TFormatEnd::Broken("header", bkOnePlace);
    // Lengths are held in 64 bits, so at + size below cannot wrap for a field near 4 GiB.
    const std::int64_t length = BigEndian32(std::span(header).subspan(4));
    if (length < static_cast<std::int64_t>(HeaderSize) || length > output.Size())
        return TFormatEnd::Broken("total length", bkOnePlace);
    // The PNG images are read while the budget lasts, as a lock string shows in the first MiB.
    std::int64_t budget = DecodeLimit(read);
    for (auto at = static_cast<std::int64_t>(HeaderSize); at < length;) {
        const std::vector<std::uint8_t> element = BytesAt(output, at, HeaderSize);
        if (element.size() != HeaderSize || !IsTypeName(std::span(element).first(4)))
            return TFormatEnd::Broken("element type", bkOnePlace);
        const std::int64_t size = BigEndian32(std::span(element).subspan(4));
        // The lower bound also keeps the walk moving, as a size of 0 would leave at unchanged.
        // With length 100 and at 80, a size of 20 fits and 21 does not.
        if (size < static_cast<std::int64_t>(HeaderSize) || at + size > length)
            return TFormatEnd::Broken("element length", bkOnePlace);
        const std::int64_t data = at + static_cast<std::int64_t>(HeaderSize);
        // An image larger than the budget left is passed over and is no fault.
        if (size - static_cast<std::int64_t>(HeaderSize) <= budget &&
            HoldsMagic(PngMagic, BytesAt(output, data, PngMagic[0].Bytes.size()))) {
            budget -= size;
            TOutputStretch image(output, data, size - static_cast<std::int64_t>(HeaderSize));
            const TFormatEnd png = TPngReader().Read(image, {image.Size(), read.Verify});
            if (png.Verdict != fvEnds)
                return png.Verdict == fvBroken ? png : TFormatEnd::Broken("PNG image", bkOnePlace);
        }
        at += size;
    }
    return TFormatEnd::Ends(length);
}

} // namespace cofferly
