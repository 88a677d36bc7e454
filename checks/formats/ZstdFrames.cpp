/*
 * Finds where a Zstandard frame ends by stepping over its header fields and blocks without
 * decompressing anything. A cursor moves through the frame in stored order, and the descriptor
 * byte read behind the magic number decides which fields follow and how wide they are. A skippable
 * frame is just a size and that many bytes. The result also tells whether the frame needs a
 * dictionary or a window beyond the limit.
 */
#include "ZstdFrames.h"

#include "LittleEndian.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"

#include <array>

namespace cofferly {
namespace {

constexpr int ReservedDescriptorBit = 0x08;
constexpr int SingleSegment = 0x20;
constexpr int ContentChecksum = 0x04;
constexpr std::int64_t ChecksumSize = 4;
// Indexed by the descriptor's two lowest bits; the table below is indexed by its two highest.
constexpr std::array<std::int64_t, 4> DictionaryIdSizes{0, 1, 2, 4};
constexpr std::array<std::int64_t, 4> ContentSizeSizes{0, 2, 4, 8};
constexpr int ReservedBlockType = 3;
constexpr int RleBlockType = 1;
constexpr int CompressedBlockType = 2;
// No compressed block holds more than 128 KiB, whatever the window.
constexpr std::int64_t LargestCompressedBlock = 128 * 1024;

// Reads a little-endian number of up to 4 bytes. A count of 0 reads nothing and gives 0, which is
// how an absent dictionary ID comes out as 0.
std::optional<std::uint32_t> NextBytes(TOutputCursor& cursor, int count) {
    std::uint32_t value = 0;
    for (int at = 0; at < count; ++at) {
        const int byte = cursor.Next();
        if (byte < 0)
            return std::nullopt;
        value |= static_cast<std::uint32_t>(byte) << (8 * at);
    }
    return value;
}

std::optional<std::uint64_t> NextContentSize(TOutputCursor& cursor, std::int64_t count) {
    std::uint64_t value = 0;
    for (std::int64_t at = 0; at < count; ++at) {
        const int byte = cursor.Next();
        if (byte < 0)
            return std::nullopt;
        value |= static_cast<std::uint64_t>(byte) << (8 * at);
    }
    return value;
}

// The window size a window descriptor gives: a power of two and eighths of it.
std::uint64_t WindowSize(std::uint32_t descriptor) {
    // Descriptor 0x0B has exponent 1 and 3 eighths: the base is 2048, and 2048 + 256 * 3 gives
    // 2816 bytes.
    const std::uint64_t base = std::uint64_t{1} << (10 + (descriptor >> 3));
    return base + base / 8 * (descriptor & 7);
}

// Walks the blocks from the cursor on to the last one; false where they do not hold.
bool WalkBlocks(TOutputCursor& cursor, std::int64_t size) {
    for (;;) {
        const std::optional<std::uint32_t> header = NextBytes(cursor, 3);
        if (!header)
            return false;
        // Bit 0 marks the last block, bits 1 and 2 hold the type and the rest the size: header
        // 0x25 is a last, compressed block of 4 bytes.
        const int type = static_cast<int>(*header >> 1 & 3);
        const std::int64_t blockSize = *header >> 3;
        if (type == ReservedBlockType ||
            (type == CompressedBlockType && blockSize > LargestCompressedBlock))
            return false;
        // An RLE block stores one byte, and its size says how often that byte repeats. Comparing
        // the offset after each skip stops a block that claims more than the output holds.
        if (!cursor.Skip(type == RleBlockType ? 1 : blockSize) || cursor.Offset() > size)
            return false;
        if ((*header & 1) != 0)
            return true;
    }
}

} // namespace

std::optional<std::uint32_t> ZstdMagicAt(TFinishedOutput& output, std::int64_t offset) {
    const std::vector<std::uint8_t> magic = BytesAt(output, offset, 4);
    if (magic.size() < 4)
        return std::nullopt;
    return LittleEndian<std::uint32_t>(magic);
}

bool StartsZstdFrame(TFinishedOutput& output, std::int64_t offset) {
    const std::optional<std::uint32_t> magic = ZstdMagicAt(output, offset);
    return magic &&
           (*magic == ZstdFrameMagic || (*magic & ZstdSkippableMask) == ZstdSkippableMagic);
}

std::optional<TZstdFrame> ZstdFrameEnd(TFinishedOutput& output, std::int64_t offset) {
    const std::int64_t size = output.Size();
    TOutputCursor cursor(output, offset);
    const std::optional<std::uint32_t> magic = NextBytes(cursor, 4);
    if (magic && (*magic & ZstdSkippableMask) == ZstdSkippableMagic) {
        const std::optional<std::uint32_t> dataSize = NextBytes(cursor, 4);
        if (!dataSize || !cursor.Skip(*dataSize) || cursor.Offset() > size)
            return std::nullopt;
        return TZstdFrame{cursor.Offset()};
    }
    const int descriptor = cursor.Next();
    // An empty magic is unequal to the constant, so an output too short for one is refused here as
    // well.
    if (magic != ZstdFrameMagic || descriptor < 0 || (descriptor & ReservedDescriptorBit) != 0)
        return std::nullopt;
    const bool singleSegment = (descriptor & SingleSegment) != 0;
    const auto contentSizeFlag = static_cast<std::size_t>(descriptor >> 6);
    // Flag 0 normally means no content size, but a single-segment frame then still stores it in
    // one byte: descriptor 0x20 gives 1, 0x00 gives 0.
    const std::int64_t contentSizeSize =
        singleSegment && contentSizeFlag == 0 ? 1 : ContentSizeSizes.at(contentSizeFlag);
    // A single-segment frame has no window descriptor; the 0 stands in so that the check for
    // missing fields passes.
    const std::optional<std::uint32_t> window = singleSegment ? 0 : NextBytes(cursor, 1);
    const std::int64_t dictionaryIdSize =
        DictionaryIdSizes.at(static_cast<std::size_t>(descriptor & 3));
    const std::optional<std::uint32_t> dictionaryId =
        NextBytes(cursor, static_cast<int>(dictionaryIdSize));
    const std::optional<std::uint64_t> contentSize = NextContentSize(cursor, contentSizeSize);
    if (!window || !dictionaryId || !contentSize || !WalkBlocks(cursor, size))
        return std::nullopt;
    // A single segment's window is its content size. The two-byte form is stored less 256, so a
    // stored 0 means 256.
    const std::uint64_t windowSize =
        singleSegment ? *contentSize + (contentSizeSize == 2 ? 256 : 0) : WindowSize(*window);
    const TZstdFrame frame{0, *dictionaryId != 0 || windowSize > std::uint64_t{1}
                                                                     << ZstdLargestWindowLog};
    // The checksum is stepped over, not compared, since that would take the decompressed content.
    if ((descriptor & ContentChecksum) != 0 && !cursor.Skip(ChecksumSize))
        return std::nullopt;
    if (cursor.Offset() > size)
        return std::nullopt;
    return TZstdFrame{cursor.Offset(), frame.Undecodable};
}

} // namespace cofferly
