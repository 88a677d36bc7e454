#include "Iso9660Reader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

#include <string_view>

namespace cofferly {
namespace {

constexpr std::int64_t DescriptorsStart = 32768;
constexpr std::int64_t DescriptorSize = 2048;
constexpr TMagic DescriptorMark{1, Iso9660Magic[0].Bytes};
constexpr std::array<TMagic, 1> DescriptorMagic{{DescriptorMark}};
constexpr std::uint8_t Primary = 1;
constexpr std::uint8_t Terminator = 255;
// Descriptors walked before the set must have ended: writers put a boot record, a primary and a
// few supplementary ones.
constexpr int MostDescriptors = 64;
constexpr std::size_t RootRecordAt = 156;
// How far the image's end may lie past the fill's start and still be the original's own end: its
// last bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;

// Whether the field of width bytes at at, kept first little-endian and then big-endian, agrees.
bool BothOrdersAgree(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
    for (std::size_t i = 0; i < width; ++i)
        if (bytes[at + i] != bytes[at + 2 * width - 1 - i])
            return false;
    return true;
}

struct TVolume {
    std::string_view Broken;
    std::int64_t End = 0;
};

// The primary volume descriptor's fields: what of them is broken, and where the volume ends.
TVolume ReadPrimary(std::span<const std::uint8_t> descriptor) {
    const struct {
        std::size_t At;
        std::size_t Width;
    } both[] = {{80, 4},
                {120, 2},
                {124, 2},
                {128, 2},
                {132, 4},
                {RootRecordAt + 2, 4},
                {RootRecordAt + 10, 4}};
    for (const auto& field : both)
        if (!BothOrdersAgree(descriptor, field.At, field.Width))
            return {"fields in both byte orders", 0};
    const std::int64_t blocks = LittleEndian32(descriptor, 80);
    const std::int64_t blockSize = LittleEndian16(descriptor, 128);
    if (blockSize != 512 && blockSize != 1024 && blockSize != 2048)
        return {"logical block size", 0};
    const std::int64_t rootEnd =
        std::int64_t{LittleEndian32(descriptor, RootRecordAt + 2)} * blockSize +
        LittleEndian32(descriptor, RootRecordAt + 10);
    const std::int64_t end = blocks * blockSize;
    if (rootEnd > end)
        return {"root directory", 0};
    return {{}, end};
}

} // namespace

TFormatEnd TIso9660Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    std::int64_t end = -1;
    for (int n = 0; n < MostDescriptors; ++n) {
        const std::int64_t offset = DescriptorsStart + n * DescriptorSize;
        if (offset + DescriptorSize > read.FillStart)
            return n == 0 ? TFormatEnd::Other() : unsettled;
        const std::vector<std::uint8_t> descriptor = BytesAt(output, offset, DescriptorSize);
        if (!HoldsMagic(DescriptorMagic, descriptor)) {
            if (MagicGarbled(DescriptorMagic, descriptor))
                return TFormatEnd::Broken("volume descriptor mark", bkMagic);
            return n == 0 ? TFormatEnd::Other()
                          : TFormatEnd::Broken("volume descriptor set", bkOnePlace);
        }
        const std::uint8_t type = descriptor[0];
        if (type == Terminator) {
            if (end < 0)
                return TFormatEnd::Broken("primary volume descriptor", bkOnePlace);
            if (end < offset + DescriptorSize)
                return TFormatEnd::Broken("volume space size", bkOnePlace);
            if (end > output.Size() || end > read.FillStart + KeyTailSlack)
                return unsettled;
            return TFormatEnd::Ends(end);
        }
        if (type == Primary && end < 0) {
            const TVolume volume = ReadPrimary(descriptor);
            if (!volume.Broken.empty())
                return TFormatEnd::Broken(volume.Broken, bkOnePlace);
            end = volume.End;
        }
    }
    return TFormatEnd::Broken("volume descriptor set", bkOnePlace);
}

} // namespace cofferly
