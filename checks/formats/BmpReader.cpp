#include "BmpReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace cofferly {
namespace {

constexpr std::int64_t FileHeaderSize = 14;
constexpr std::size_t LargestInfoHeader = 124;
constexpr std::uint32_t CoreHeader = 12;
constexpr std::uint32_t Os2Header = 64;
constexpr std::uint32_t Os2ShortHeader = 16;
constexpr std::uint32_t V5Header = 124;
constexpr std::array<std::uint32_t, 8> InfoHeaderSizes{12, 16, 40, 52, 56, 64, 108, 124};
constexpr std::array<std::uint16_t, 8> PixelBits{0, 1, 2, 4, 8, 16, 24, 32};
// A writer known to count two bytes of padding after the pixels.
constexpr std::int64_t WriterPadding = 2;
// How far the file size may lie past the fill's start and still be the original's own end: its
// last bytes then equal the key bytes there, one chance in 256 for each. Further on, the file
// was cut short.
constexpr std::int64_t KeyTailSlack = 8;
// The colour space of a V5 header whose colour profile follows the pixels.
constexpr std::uint32_t EmbeddedProfile = 0x4D424544;

enum TCompression : std::uint32_t {
    Rgb = 0,
    Rle8 = 1,
    Rle4 = 2,
    BitFields = 3,
    Jpeg = 4,
    Png = 5,
    AlphaBitFields = 6,
    Cmyk = 11,
    CmykRle8 = 12,
    CmykRle4 = 13,
};

struct TInfo {
    std::uint32_t HeaderSize = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::uint16_t Planes = 0;
    std::uint16_t Bits = 0;
    std::uint32_t Compression = Rgb;
    std::uint32_t ImageSize = 0;
    // Where an embedded colour profile ends, from the file's start; 0 for none.
    std::int64_t ProfileEnd = 0;
};

TInfo ParseInfo(std::span<const std::uint8_t> header, std::uint32_t headerSize) {
    TInfo info{.HeaderSize = headerSize};
    if (headerSize == CoreHeader) {
        info.Width = LittleEndian16(header.subspan(4));
        info.Height = LittleEndian16(header.subspan(6));
        info.Planes = LittleEndian16(header.subspan(8));
        info.Bits = LittleEndian16(header.subspan(10));
        return info;
    }
    info.Width = static_cast<std::int32_t>(LittleEndian32(header.subspan(4)));
    info.Height = static_cast<std::int32_t>(LittleEndian32(header.subspan(8)));
    info.Planes = LittleEndian16(header.subspan(12));
    info.Bits = LittleEndian16(header.subspan(14));
    if (headerSize == Os2ShortHeader)
        return info;
    info.Compression = LittleEndian32(header.subspan(16));
    info.ImageSize = LittleEndian32(header.subspan(20));
    if (headerSize == V5Header && LittleEndian32(header.subspan(56)) == EmbeddedProfile)
        info.ProfileEnd = FileHeaderSize + std::int64_t{LittleEndian32(header.subspan(112))} +
                          LittleEndian32(header.subspan(116));
    return info;
}

bool IsOs2(const TInfo& info) {
    return info.HeaderSize == Os2Header || info.HeaderSize == Os2ShortHeader ||
           info.HeaderSize == CoreHeader;
}

bool IsUncompressed(const TInfo& info) {
    return info.Compression == Rgb ||
           (!IsOs2(info) && (info.Compression == BitFields || info.Compression == AlphaBitFields));
}

// Whether the compression is one writers use, with bits per pixel it can hold.
bool CompressionFits(const TInfo& info) {
    if (IsOs2(info))
        return info.Compression <= Jpeg && (info.Bits != 0 || info.Compression == Jpeg);
    switch (info.Compression) {
    case Rgb:
    case Cmyk:
        return info.Bits != 0;
    case Rle8:
    case CmykRle8:
        return info.Bits == 8;
    case Rle4:
    case CmykRle4:
        return info.Bits == 4;
    case BitFields:
    case AlphaBitFields:
        return info.Bits == 16 || info.Bits == 32;
    case Jpeg:
    case Png:
        return info.Bits == 0;
    default:
        return false;
    }
}

bool HeaderHolds(const TInfo& info, std::int64_t dataOffset) {
    return info.Planes == 1 && info.Width > 0 && info.Height != 0 &&
           std::find(PixelBits.begin(), PixelBits.end(), info.Bits) != PixelBits.end() &&
           CompressionFits(info) && dataOffset >= FileHeaderSize + info.HeaderSize;
}

std::int64_t PixelBytes(const TInfo& info) {
    const std::int64_t row = (info.Width * info.Bits + 31) / 32 * 4;
    return row * std::abs(info.Height);
}

// Where the pixels and the profile end by the headers; nothing when the headers do not say.
std::optional<std::int64_t> ContentEnd(const TInfo& info, std::int64_t dataOffset) {
    std::int64_t pixels = info.ImageSize;
    if (IsUncompressed(info))
        pixels = PixelBytes(info);
    else if (pixels == 0)
        return std::nullopt;
    return std::max(dataOffset + pixels, info.ProfileEnd);
}

} // namespace

TFormatEnd TBmpReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, FileHeaderSize + LargestInfoHeader);
    // "BM" alone takes the file: an info header size none writes is a broken BMP, not another
    // kind.
    if (!HoldsBytes(head, BmpMagic[0].At, BmpMagic[0].Bytes))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (head.size() < FileHeaderSize + 4)
        return unsettled;
    const auto bytes = std::span(head);
    const std::int64_t fileSize = LittleEndian32(bytes.subspan(2));
    const std::int64_t dataOffset = LittleEndian32(bytes.subspan(10));
    const std::uint32_t headerSize = LittleEndian32(bytes.subspan(FileHeaderSize));
    if (std::find(InfoHeaderSizes.begin(), InfoHeaderSizes.end(), headerSize) ==
        InfoHeaderSizes.end())
        return TFormatEnd::Broken("info header size", bkOnePlace);
    if (static_cast<std::int64_t>(head.size()) < FileHeaderSize + headerSize)
        return unsettled;
    const TInfo info = ParseInfo(bytes.subspan(FileHeaderSize), headerSize);
    if (!HeaderHolds(info, dataOffset))
        return TFormatEnd::Broken("info header fields", bkOnePlace);
    const bool uncompressed = IsUncompressed(info);
    const std::optional<std::int64_t> contentEnd = ContentEnd(info, dataOffset);
    const bool agrees = contentEnd && (fileSize == *contentEnd ||
                                       (uncompressed && fileSize == *contentEnd + WriterPadding));
    if (!agrees || fileSize > read.FillStart + KeyTailSlack)
        return unsettled;
    return TFormatEnd::Ends(fileSize);
}

} // namespace cofferly
