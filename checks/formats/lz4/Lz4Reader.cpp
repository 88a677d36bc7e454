/*
 * Walks a file of concatenated LZ4 frames and reports where the last one ends. The four bytes at
 * each offset choose how the next frame is measured, and that frame's end becomes the next offset.
 * One decode budget is shared by the whole chain, so later frames may only be walked. The loop
 * stops at bytes that start no frame, or at a broken one.
 */
#include "Lz4Reader.h"

#include "Lz4Frame.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/DecodeLimits.h"

namespace cofferly {
namespace {

constexpr std::size_t MagicSize = 4;
constexpr std::int64_t SkippableHeaderSize = 8;

// What starts at an offset behind a frame.
enum class TNext { nFrame, nLegacy, nSkippable, nData, nGarbled };

TNext NextAt(std::span<const std::uint8_t> magic) {
    if (HoldsMagic(Lz4Magic, magic))
        return TNext::nFrame;
    if (HoldsMagic(Lz4LegacyMagic, magic))
        return TNext::nLegacy;
    // The lowest byte comes first, so 0x50 to 0x5F there covers the sixteen skippable magics.
    if (magic.size() == MagicSize && (magic[0] & 0xF0) == 0x50 &&
        HoldsBytes(magic, 1, "\x2A\x4D\x18"))
        return TNext::nSkippable;
    return MagicGarbled(Lz4Magic, magic) ? TNext::nGarbled : TNext::nData;
}

} // namespace

TFormatEnd TLz4Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    std::vector<std::uint8_t> magic = BytesAt(output, 0, MagicSize);
    TNext next = NextAt(magic);
    // A file that opens with a skippable frame is not claimed either.
    if (next != TNext::nFrame && next != TNext::nLegacy)
        return TFormatEnd::Other();
    std::int64_t budget = DecodeLimit(read);
    std::int64_t offset = 0;
    for (;;) {
        // A frame in the fill is the key bytes' by chance, not a frame.
        const bool inFill = offset > 0 && offset >= read.FillStart;
        TFormatEnd frame;
        switch (next) {
        case TNext::nFrame:
            frame = Lz4FrameEnd(output, offset, budget);
            break;
        case TNext::nLegacy:
            frame = Lz4LegacyFrameEnd(output, offset, read.FillStart, budget);
            break;
        case TNext::nSkippable: {
            const std::vector<std::uint8_t> header = BytesAt(output, offset, SkippableHeaderSize);
            // The size leaves out the 8-byte header: at offset 50, a size of 100 ends the frame at
            // 158.
            const std::int64_t end =
                offset + SkippableHeaderSize +
                (header.size() == SkippableHeaderSize ? LittleEndian32(header, 4) : 0);
            frame = header.size() == SkippableHeaderSize && end <= output.Size()
                        ? TFormatEnd::Ends(end)
                        : TFormatEnd::Broken("skippable frame size", bkOnePlace);
            break;
        }
        case TNext::nGarbled:
            frame = TFormatEnd::Broken("frame magic", bkMagic);
            break;
        case TNext::nData:
            return TFormatEnd::Ends(offset);
        }
        // A broken frame in the fill puts the end before it; the first frame, at offset 0, never
        // gets this allowance.
        if (frame.Verdict == fvBroken)
            return inFill ? TFormatEnd::Ends(offset) : frame;
        // Each frame's end lies at least its magic further on, so the loop advances.
        offset = frame.End;
        magic = BytesAt(output, offset, MagicSize);
        next = NextAt(magic);
    }
}

} // namespace cofferly
