#include "GifReader.h"

#include "LzwCodes.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"

#include <array>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 13;
constexpr std::size_t DescriptorSize = 9;
constexpr int Extension = 0x21;
constexpr int Image = 0x2C;
constexpr int Trailer = 0x3B;
constexpr int HasColourTable = 0x80;
constexpr int MinCodeSize = 2;
constexpr int MaxCodeSize = 8;
// The largest code size decoders take at all: beyond it they stop with an error.
constexpr int LargestCodeSize = 12;
// LZW data followed per check, unless the whole file is verified.
constexpr std::int64_t CodeBudget = 1 << 20;

enum class TBlocks {
    bWhole,
    bCutShort,
    bFlawed, // whole, but with a code size GIF writers do not use
    bBroken,
};
using enum TBlocks;

bool StartsGif(std::span<const std::uint8_t> head) {
    return HoldsMagic(Gif87Magic, head) || HoldsMagic(Gif89Magic, head);
}

std::int64_t ColourTableSize(int packed) {
    return (packed & HasColourTable) != 0 ? 3 << ((packed & 7) + 1) : 0;
}

// A GIF's blocks after its header and global colour table, read through one cursor.
class TBlockWalk {
public:
    TBlockWalk(TFinishedOutput& output, std::span<const std::uint8_t> header,
               const TFormatRead& read)
        : cursor_(output, HeaderSize), read_(read), size_(output.Size()) {
        cursor_.Skip(ColourTableSize(header[10]));
    }

    // The end behind the trailer, or why there is none. A byte that introduces no block, or
    // codes beyond their table, are flaws that decoders pass over (they skip the byte, or stop
    // the image there); flaws spread through the file show a wrong lock string.
    TFormatEnd End() {
        for (;;) {
            const std::int64_t start = cursor_.Offset();
            const int introducer = cursor_.Next();
            if (introducer == Trailer)
                return flaws_.Judge(TFormatEnd::Ends(cursor_.Offset()));
            if (introducer < 0 || start >= read_.FillStart)
                return flaws_.Judge(TFormatEnd::Ends(size_, ecUnsettled));
            if (introducer != Extension && introducer != Image) {
                flaws_.Note(start, "block introducer");
                continue;
            }
            const TBlocks block = introducer == Image ? ImageBlock() : ExtensionBlock();
            if (block == bBroken)
                return TFormatEnd::Broken("LZW code size", bkOnePlace);
            if (block == bFlawed)
                flaws_.Note(start, "LZW code size");
            if (block == bCutShort)
                return flaws_.Judge(TFormatEnd::Ends(size_, ecUnsettled));
        }
    }

private:
    // An extension's label, then its sub-blocks.
    TBlocks ExtensionBlock() { return cursor_.Next() < 0 ? bCutShort : SubBlocks(nullptr); }

    TBlocks ImageBlock() {
        std::array<std::uint8_t, DescriptorSize> descriptor{};
        if (!cursor_.ReadInto(descriptor))
            return bCutShort;
        if (!cursor_.Skip(ColourTableSize(descriptor[8])))
            return bCutShort;
        const int codeSize = cursor_.Next();
        // A descriptor read from the fill is one of a file cut short there.
        if (codeSize < 0 || cursor_.Offset() > read_.FillStart)
            return bCutShort;
        // An image outside the logical screen is not refused: decoders clip it. A code size
        // beyond what GIF writers use is a flaw; beyond what decoders take, broken.
        if (codeSize > LargestCodeSize)
            return bBroken;
        if (codeSize < MinCodeSize || codeSize > MaxCodeSize)
            return Flawed(SubBlocks(nullptr));
        TLzwCodes codes(codeSize);
        return SubBlocks(&codes);
    }

    static TBlocks Flawed(TBlocks blocks) { return blocks == bWhole ? bFlawed : blocks; }

    // A chain of sub-blocks to its terminator; their bytes go to codes while the budget lasts,
    // each code beyond the table a flaw.
    TBlocks SubBlocks(TLzwCodes* codes) {
        for (;;) {
            const int size = cursor_.Next();
            if (size < 0)
                return bCutShort;
            if (size == 0)
                return bWhole;
            if (codes == nullptr || (codeBytes_ >= CodeBudget && !read_.Verify)) {
                if (!cursor_.Skip(size))
                    return bCutShort;
                continue;
            }
            codeBytes_ += size;
            for (int i = 0; i < size; ++i) {
                // Codes cut short by the fill are not judged by the fill's bytes.
                const bool inFill = cursor_.Offset() >= read_.FillStart;
                const int byte = cursor_.Next();
                if (byte < 0)
                    return bCutShort;
                if (!inFill && !codes->Take(static_cast<std::uint8_t>(byte)))
                    flaws_.Note(cursor_.Offset(), "image data");
            }
        }
    }

    TOutputCursor cursor_;
    const TFormatRead& read_;
    std::int64_t size_;
    std::int64_t codeBytes_ = 0;
    TFlawSpread flaws_;
};

} // namespace

TFormatEnd TGifReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (!StartsGif(header))
        return TFormatEnd::Other();
    if (header.size() < HeaderSize)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    return TBlockWalk(output, header, read).End();
}

} // namespace cofferly
