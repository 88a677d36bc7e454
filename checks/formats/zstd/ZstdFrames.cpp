#include "ZstdFrames.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cofferly {
namespace {

// A skippable frame's magic number has a low byte from 0x50 to 0x5F.
constexpr std::uint8_t SkippableLowByte = 0x50;
constexpr std::uint8_t HighNibble = 0xF0;
constexpr int ReservedDescriptorBit = 0x08;
constexpr int SingleSegment = 0x20;
constexpr int ContentChecksum = 0x04;
constexpr std::int64_t ChecksumSize = 4;
constexpr std::array<std::size_t, 4> DictionaryIdSizes{0, 1, 2, 4};
constexpr std::array<std::size_t, 4> ContentSizeSizes{0, 2, 4, 8};
constexpr std::size_t BlockHeaderSize = 3;
constexpr int ReservedBlockType = 3;
constexpr int RleBlockType = 1;
constexpr int CompressedBlockType = 2;
// No compressed block holds more than 128 KiB, whatever the window.
constexpr std::int64_t LargestCompressedBlock = 128 * 1024;
constexpr std::size_t WindowReadSize = 4096;

// Reads the few bytes of frame and block headers through a small window of the output, so that
// walking over blocks of 128 KiB reads little more than their headers.
class THeaderReads {
public:
    explicit THeaderReads(TFinishedOutput& output) : output_(output) {}

    // The count bytes at offset, fewer where the output ends first; valid until the next read.
    std::span<const std::uint8_t> Bytes(std::int64_t offset, std::size_t count) {
        if (offset < windowOffset_ ||
            offset + static_cast<std::int64_t>(count) >
                windowOffset_ + static_cast<std::int64_t>(window_.size())) {
            windowOffset_ = offset;
            window_ = BytesAt(output_, offset, WindowReadSize);
        }
        const auto from = static_cast<std::size_t>(offset - windowOffset_);
        return std::span(window_).subspan(from, std::min(count, window_.size() - from));
    }

    // The count (up to 8) bytes at offset as a little-endian number; nothing where the output
    // ends first.
    std::optional<std::uint64_t> At(std::int64_t offset, std::size_t count) {
        const std::span<const std::uint8_t> bytes = Bytes(offset, count);
        if (bytes.size() < count)
            return std::nullopt;
        return LittleEndianOfLength(bytes);
    }

private:
    TFinishedOutput& output_;
    std::int64_t windowOffset_ = 0;
    std::vector<std::uint8_t> window_;
};

// The window size a window descriptor gives: a power of two and eighths of it.
std::uint64_t WindowSize(std::uint64_t descriptor) {
    const std::uint64_t base = std::uint64_t{1} << (10 + (descriptor >> 3));
    return base + base / 8 * (descriptor & 7);
}

// Where the blocks from offset on end, behind the last one; nothing where they do not hold.
std::optional<std::int64_t> BlocksEnd(THeaderReads& reads, std::int64_t offset, std::int64_t size) {
    for (;;) {
        const std::optional<std::uint64_t> header = reads.At(offset, BlockHeaderSize);
        if (!header)
            return std::nullopt;
        const int type = static_cast<int>(*header >> 1 & 3);
        const auto blockSize = static_cast<std::int64_t>(*header >> 3);
        if (type == ReservedBlockType ||
            (type == CompressedBlockType && blockSize > LargestCompressedBlock))
            return std::nullopt;
        offset +=
            static_cast<std::int64_t>(BlockHeaderSize) + (type == RleBlockType ? 1 : blockSize);
        if (offset > size)
            return std::nullopt;
        if ((*header & 1) != 0)
            return offset;
    }
}

bool StartsSkippableFrame(std::span<const std::uint8_t> head) {
    return HoldsMagic(ZstdSkippableMagic, head) && (head[0] & HighNibble) == SkippableLowByte;
}

std::optional<std::int64_t> SkippableFrameEnd(THeaderReads& reads, std::int64_t offset,
                                              std::int64_t size) {
    const std::optional<std::uint64_t> dataSize = reads.At(offset + 4, 4);
    if (!dataSize || offset + 8 + static_cast<std::int64_t>(*dataSize) > size)
        return std::nullopt;
    return offset + 8 + static_cast<std::int64_t>(*dataSize);
}

} // namespace

bool StartsZstdFrame(std::span<const std::uint8_t> head) {
    return HoldsMagic(ZstdMagic, head) || StartsSkippableFrame(head);
}

bool StartsZstdFrame(TFinishedOutput& output, std::int64_t offset) {
    return StartsZstdFrame(BytesAt(output, offset, ZstdMagicSize));
}

std::optional<TZstdFrame> ZstdFrameEnd(TFinishedOutput& output, std::int64_t offset) {
    const std::int64_t size = output.Size();
    THeaderReads reads(output);
    const std::span<const std::uint8_t> magic = reads.Bytes(offset, ZstdMagicSize);
    if (StartsSkippableFrame(magic)) {
        const std::optional<std::int64_t> end = SkippableFrameEnd(reads, offset, size);
        return end ? std::optional(TZstdFrame{*end}) : std::nullopt;
    }
    const bool isFrame = HoldsMagic(ZstdMagic, magic);
    const std::optional<std::uint64_t> descriptor = reads.At(offset + 4, 1);
    if (!isFrame || !descriptor || (*descriptor & ReservedDescriptorBit) != 0)
        return std::nullopt;
    const bool singleSegment = (*descriptor & SingleSegment) != 0;
    const std::size_t contentSizeFlag = *descriptor >> 6;
    const std::size_t contentSizeSize =
        singleSegment && contentSizeFlag == 0 ? 1 : ContentSizeSizes.at(contentSizeFlag);
    const std::size_t dictionaryIdSize = DictionaryIdSizes.at(*descriptor & 3);
    std::int64_t at = offset + 5;
    const std::optional<std::uint64_t> window = singleSegment ? 0 : reads.At(at++, 1);
    const std::optional<std::uint64_t> dictionaryId = reads.At(at, dictionaryIdSize);
    at += static_cast<std::int64_t>(dictionaryIdSize);
    const std::optional<std::uint64_t> contentSize = reads.At(at, contentSizeSize);
    at += static_cast<std::int64_t>(contentSizeSize);
    const std::optional<std::int64_t> blocksEnd = BlocksEnd(reads, at, size);
    if (!window || !dictionaryId || !contentSize || !blocksEnd)
        return std::nullopt;
    const std::int64_t end = *blocksEnd + ((*descriptor & ContentChecksum) != 0 ? ChecksumSize : 0);
    if (end > size)
        return std::nullopt;
    const std::uint64_t windowSize =
        singleSegment ? *contentSize + (contentSizeSize == 2 ? 256 : 0) : WindowSize(*window);
    return TZstdFrame{end,
                      *dictionaryId != 0 || windowSize > std::uint64_t{1} << ZstdLargestWindowLog};
}

} // namespace cofferly
