/*
 * Finds where an LZ4 frame ends by walking its blocks from size word to size word, checking them
 * on the way. The descriptor is parsed first and fixes the block limit and which checksums follow.
 * While the budget lasts, blocks are also decoded through a shared content object, which carries
 * the match window, hash and byte count from block to block. Legacy frames have no descriptor or
 * end mark, so they take a simpler walk with independent blocks.
 */
#include "Lz4Frame.h"

#include "Lz4Block.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/XxHash32.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace cofferly {
namespace {

constexpr std::int64_t MagicSize = 4;
constexpr std::size_t LongestDescriptor = 15;
constexpr std::int64_t WordSize = 4;
constexpr std::uint32_t StoredBit = 0x80000000U;
// A legacy frame's blocks decode to 8 MiB each, and take at most LZ4's bound for that.
constexpr std::size_t LegacyBlockSize = std::size_t{8} << 20;
// Comes to 8388608 + 32896 + 16 = 8421520 bytes.
constexpr std::uint32_t LegacyLargestBlock = LegacyBlockSize + LegacyBlockSize / 255 + 16;

// What a frame's descriptor declares.
struct TDescriptor {
    // Matches may reach into earlier blocks, so the window has to survive from one block to the
    // next.
    bool Linked = false;
    bool BlockChecksums = false;
    bool ContentChecksum = false;
    bool Dictionary = false;
    std::optional<std::uint64_t> ContentSize;
    // Bounds both the size a block takes in the file and the bytes it decodes to.
    std::size_t BlockSize = 0;
    // Its length, the header checksum byte included.
    std::int64_t Length = 0;
};

// Kept apart because the caller reports bad fields as bkOnePlace and a differing checksum as
// bkCheckValue.
enum class TDescriptorFault { dfNone, dfFields, dfChecksum };

// Parses the descriptor that starts with bytes; fields the format leaves reserved, or a version or
// block size it does not name, and a header checksum that differs, are faults.
TDescriptorFault ParseDescriptor(std::span<const std::uint8_t> bytes, TDescriptor& descriptor) {
    // Two flag bytes and the header checksum are the least a descriptor can have.
    if (bytes.size() < 3)
        return TDescriptorFault::dfFields;
    const std::uint8_t flags = bytes[0];
    const std::uint8_t blockByte = bytes[1];
    const int blockSizeId = (blockByte >> 4) & 0x07;
    if ((flags >> 6) != 1 || (flags & 0x02) != 0 || (blockByte & 0x8F) != 0 || blockSizeId < 4)
        return TDescriptorFault::dfFields;
    descriptor.Linked = (flags & 0x20) == 0;
    descriptor.BlockChecksums = (flags & 0x10) != 0;
    descriptor.ContentChecksum = (flags & 0x04) != 0;
    descriptor.Dictionary = (flags & 0x01) != 0;
    // Id 4 gives 1 << 16, or 64 KiB, and id 7 gives 1 << 22, or 4 MiB.
    descriptor.BlockSize = std::size_t{1} << (8 + 2 * blockSizeId);
    // The optional content size takes 8 bytes and the dictionary id 4, so with both there are 14
    // bytes of fields, and the checksum byte makes 15, the LongestDescriptor that the caller
    // reads.
    const std::size_t fields =
        std::size_t{2} + ((flags & 0x08) != 0 ? 8U : 0U) + (descriptor.Dictionary ? 4U : 0U);
    if (bytes.size() < fields + 1)
        return TDescriptorFault::dfFields;
    if ((flags & 0x08) != 0)
        descriptor.ContentSize = LittleEndian64(bytes, 2);
    descriptor.Length = static_cast<std::int64_t>(fields) + 1;
    // The checksum is the second lowest byte of the hash over the fields alone, without the
    // frame's magic.
    const std::uint32_t hash = XxHash32Of(bytes.first(fields));
    return static_cast<std::uint8_t>(hash >> 8) == bytes[fields] ? TDescriptorFault::dfNone
                                                                 : TDescriptorFault::dfChecksum;
}

// What a frame's blocks decode to, as far as the budget goes: the bytes its matches may reach back
// into, and the hash and count of them all.
class TFrameContent {
public:
    // Holds the budget by reference, so what is decoded here also counts against the caller's
    // later frames.
    TFrameContent(std::int64_t& budget, bool linked) : budget_(budget), linked_(linked) {}

    // Whether blocks are still decoded.
    bool Decoding() const { return budget_ > 0; }
    // Whether every block was decoded, so the hash and count are the whole content's.
    bool Whole() const { return whole_; }
    std::uint32_t Hash() const { return hash_.Digest(); }
    std::int64_t Size() const { return size_; }

    // Adds a block's bytes; false when they do not decode.
    bool Add(std::span<const std::uint8_t> block, bool stored, std::size_t blockSize) {
        // Independent blocks start with an empty window, so a match reaching before the block's
        // own start fails to decode.
        if (!linked_)
            window_.clear();
        const std::size_t start = window_.size();
        if (stored)
            window_.insert(window_.end(), block.begin(), block.end());
        else if (!DecodeLz4Block(block, window_, blockSize))
            return false;
        // Taken only after the block is appended, as growth may move the buffer, and used up
        // before the trimming below shifts the bytes.
        const auto decoded = std::span(window_).subspan(start);
        hash_.Update(decoded);
        size_ += static_cast<std::int64_t>(decoded.size());
        // May go below zero: the budget is tested before a block, not during it, so the last
        // decoded block can overshoot.
        budget_ -= static_cast<std::int64_t>(decoded.size());
        // Keeps the last 64 KiB, which is as far back as the next block's matches can reach.
        if (window_.size() > Lz4MatchReach)
            window_.erase(window_.begin(),
                          window_.end() - static_cast<std::ptrdiff_t>(Lz4MatchReach));
        return true;
    }

    // A block walked past undecoded.
    void Skip() { whole_ = false; }

private:
    std::int64_t& budget_;
    bool linked_;
    bool whole_ = true;
    std::vector<std::uint8_t> window_;
    TXxHash32 hash_;
    std::int64_t size_ = 0;
};

// Gives nothing where fewer than four bytes are left in the output.
std::optional<std::uint32_t> WordAt(TFinishedOutput& output, std::int64_t offset) {
    const std::vector<std::uint8_t> word = BytesAt(output, offset, WordSize);
    if (word.size() < WordSize)
        return std::nullopt;
    return LittleEndian32(word);
}

} // namespace

// Expects the caller to have matched the magic at offset, which is passed over unread.
TFormatEnd Lz4FrameEnd(TFinishedOutput& output, std::int64_t offset, std::int64_t& budget) {
    TDescriptor descriptor;
    switch (ParseDescriptor(BytesAt(output, offset + MagicSize, LongestDescriptor), descriptor)) {
    case TDescriptorFault::dfFields:
        return TFormatEnd::Broken("frame descriptor", bkOnePlace);
    case TDescriptorFault::dfChecksum:
        return TFormatEnd::Broken("header checksum", bkCheckValue);
    case TDescriptorFault::dfNone:
        break;
    }
    // Blocks that need a dictionary the file does not hold are walked, not decoded.
    std::int64_t noBudget = 0;
    // With a zero budget of its own, a dictionary frame has every block skipped and leaves the
    // caller's budget untouched. The budget only falls during the walk, so once one block is
    // skipped all later ones are too, and a linked window never has a gap.
    TFrameContent content(descriptor.Dictionary ? noBudget : budget, descriptor.Linked);
    const std::int64_t checksumSize = descriptor.BlockChecksums ? WordSize : 0;
    std::int64_t at = offset + MagicSize + descriptor.Length;
    for (;;) {
        const std::optional<std::uint32_t> word = WordAt(output, at);
        if (!word)
            return TFormatEnd::Broken("block size", bkOnePlace);
        at += WordSize;
        if (*word == 0)
            break;
        // The top bit marks a block stored uncompressed: 0x80000010 is 16 stored bytes.
        const std::uint32_t size = *word & ~StoredBit;
        // Checked for skipped blocks as well, so the walk stays within the output.
        if (size > descriptor.BlockSize || at + size + checksumSize > output.Size())
            return TFormatEnd::Broken("block size", bkOnePlace);
        if (content.Decoding()) {
            const std::vector<std::uint8_t> block =
                BytesAt(output, at, size + static_cast<std::size_t>(checksumSize));
            const auto data = std::span(block).first(size);
            // The block checksum covers the bytes as they lie in the file, so it is compared
            // before decoding.
            if (descriptor.BlockChecksums && XxHash32Of(data) != LittleEndian32(block, size))
                return TFormatEnd::Broken("block checksum", bkCheckValue);
            if (!content.Add(data, (*word & StoredBit) != 0, descriptor.BlockSize))
                return TFormatEnd::Broken("compressed block", bkCheckValue);
        } else {
            content.Skip();
        }
        at += size + checksumSize;
    }
    if (descriptor.ContentChecksum) {
        const std::optional<std::uint32_t> checksum = WordAt(output, at);
        if (!checksum)
            return TFormatEnd::Broken("content checksum", bkOnePlace);
        // A hash over only part of the content would differ from a correct checksum, so it is
        // compared only when no block was skipped. The word is stepped over either way.
        if (content.Whole() && *checksum != content.Hash())
            return TFormatEnd::Broken("content checksum", bkCheckValue);
        at += WordSize;
    }
    if (content.Whole() && descriptor.ContentSize &&
        *descriptor.ContentSize != static_cast<std::uint64_t>(content.Size()))
        return TFormatEnd::Broken("content size", bkCheckValue);
    return TFormatEnd::Ends(at);
}

TFormatEnd Lz4LegacyFrameEnd(TFinishedOutput& output, std::int64_t offset, std::int64_t fillStart,
                             std::int64_t& budget) {
    std::vector<std::uint8_t> decoded;
    std::int64_t at = offset + MagicSize;
    for (;;) {
        const std::optional<std::uint32_t> size = WordAt(output, at);
        // Returns the position before the size word, so the caller can examine those four bytes as
        // a possible magic. A following frame's magic, read as a size, is far above
        // LegacyLargestBlock and so ends this frame.
        if (!size || *size == 0 || *size > LegacyLargestBlock ||
            at + WordSize + *size > output.Size())
            return TFormatEnd::Ends(at);
        if (budget > 0) {
            // Cleared for each block, because legacy matches do not reach into earlier blocks.
            decoded.clear();
            if (!DecodeLz4Block(BytesAt(output, at + WordSize, *size), decoded, LegacyBlockSize))
                return at >= fillStart ? TFormatEnd::Ends(at)
                                       : TFormatEnd::Broken("compressed block", bkCheckValue);
            budget -= static_cast<std::int64_t>(decoded.size());
        }
        at += WordSize + *size;
    }
}

} // namespace cofferly
