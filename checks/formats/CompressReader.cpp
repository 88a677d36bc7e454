#include "CompressReader.h"

#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"
#include "checks/decoders/DecodeLimits.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::int64_t HeaderSize = 3;
constexpr int LargestWidth = 16;
constexpr int FirstWidth = 9;
constexpr std::uint8_t WidthBits = 0x1F;
constexpr std::uint8_t BlockModeBit = 0x80;
constexpr std::uint32_t ClearCode = 256;
constexpr std::int64_t CodesPerGroup = 8;

// The codes' bits, least significant first, read from an offset to a bound.
class TCodeBits {
public:
    TCodeBits(TFinishedOutput& output, std::int64_t offset, std::int64_t end)
        : cursor_(output, offset), bitsLeft_((end - offset) * 8) {}

    // The next code of width bits, or -1 where fewer bits are left.
    std::int64_t Code(int width) {
        if (bitsLeft_ < width)
            return -1;
        while (held_ < width) {
            bits_ |= std::uint32_t(cursor_.Next()) << held_;
            held_ += 8;
        }
        const std::uint32_t code = bits_ & ((1U << width) - 1);
        bits_ >>= width;
        held_ -= width;
        bitsLeft_ -= width;
        return code;
    }

    // Skips codes of width bits until count of them were read since the group began.
    void SkipToGroupEnd(std::int64_t count, int width) {
        const std::int64_t skipped = (CodesPerGroup - count % CodesPerGroup) % CodesPerGroup;
        for (std::int64_t i = 0; i < skipped && Code(width) >= 0; ++i) {
        }
    }

    // The offset of the byte the next code starts in.
    std::int64_t Offset() const { return cursor_.Offset() - held_ / 8; }

private:
    TOutputCursor cursor_;
    std::int64_t bitsLeft_;
    std::uint32_t bits_ = 0;
    int held_ = 0;
};

// The LZW table's state as ncompress keeps it while reading codes.
struct TTable {
    int Largest;
    bool BlockMode;
    int Width = FirstWidth;
    std::uint32_t NextFree;
    std::uint32_t WidenAbove = (1U << FirstWidth) - 1;
    // Codes read at this width since the table last widened or was cleared.
    std::int64_t Count = 0;
    bool First = true;

    TTable(int largest, bool blockMode)
        : Largest(largest), BlockMode(blockMode), NextFree(blockMode ? ClearCode + 1 : ClearCode) {}

    std::uint32_t Limit() const { return 1U << Largest; }

    // Codes one bit wider from the next group of eight on; at the largest width the table grows
    // to its limit.
    void Widen() {
        ++Width;
        WidenAbove = Width == Largest ? Limit() : (1U << Width) - 1;
        Count = 0;
    }

    void Clear() {
        NextFree = ClearCode;
        Width = FirstWidth;
        WidenAbove = (1U << FirstWidth) - 1;
        Count = 0;
    }

    // Takes a code that adds an entry; false for one beyond the next free entry.
    bool Take(std::int64_t code) {
        const bool known = code <= NextFree;
        if (NextFree < Limit())
            ++NextFree;
        return known;
    }
};

} // namespace

TFormatEnd TCompressReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (!HoldsMagic(CompressMagic, header))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (header.size() < HeaderSize)
        return unsettled;
    const int largest = header[2] & WidthBits;
    if (largest > LargestWidth)
        return TFormatEnd::Broken("code width", bkOnePlace);
    TTable table(largest, (header[2] & BlockModeBit) != 0);
    const std::int64_t codesEnd = std::max(HeaderSize, std::min(read.FillStart, output.Size()));
    TCodeBits bits(output, HeaderSize,
                   std::min(codesEnd, HeaderSize + std::min(DecodeLimit(read), codesEnd)));
    // ncompress stops at the first bad code: one is a broken structure, several far apart are
    // spread damage.
    TFlawSpread flaws;
    bool flawed = false;
    const auto noteFlaw = [&](std::int64_t offset) {
        flaws.Note(offset, "LZW code");
        flawed = true;
    };
    for (;;) {
        if (table.NextFree > table.WidenAbove) {
            bits.SkipToGroupEnd(table.Count, table.Width);
            table.Widen();
        }
        const std::int64_t offset = bits.Offset();
        const std::int64_t code = bits.Code(table.Width);
        if (code < 0)
            break;
        ++table.Count;
        if (table.First) {
            if (code >= ClearCode)
                noteFlaw(offset);
            table.First = false;
            continue;
        }
        if (code == ClearCode && table.BlockMode) {
            bits.SkipToGroupEnd(table.Count, table.Width);
            table.Clear();
            continue;
        }
        if (!table.Take(code))
            noteFlaw(offset);
    }
    if (flaws.Spread())
        return flaws.Judge(unsettled);
    return flawed ? TFormatEnd::Broken("LZW code", bkOnePlace) : unsettled;
}

} // namespace cofferly
