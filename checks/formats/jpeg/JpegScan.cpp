/*
 * Follows the codes of a sequential scan to see whether its data holds together. Decode first
 * lists the tables for each block of an MCU, then works out how many MCUs the scan has, then runs
 * DecodeBlock over them, with a restart marker expected between intervals. The cursor is the one
 * the bits are read from, so its offset tells when the budget is spent.
 */
#include "JpegScan.h"

#include <algorithm>
#include <vector>

namespace cofferly {
namespace {

constexpr int BlockSide = 8;
constexpr int Coefficients = 64;
constexpr int MaxBlocksInMcu = 10;
constexpr int FirstRestart = 0xD0;
constexpr int RestartCount = 8;
// A run of 16 zeros is coded as run 15, size 0.
constexpr int ZeroRunLength = 15;

struct TBlockTables {
    const THuffmanTable* Dc;
    const THuffmanTable* Ac;
};

// Rounds up, so that a partly filled unit counts: 50 samples in units of 8 are 7.
std::int64_t Blocks(std::int64_t samples, std::int64_t unit) {
    return (samples + unit - 1) / unit;
}

// One block's codes: a DC difference, then AC runs and values up to an end of block or the 64th
// coefficient. A run past the 64th ends the block, as libjpeg ends it, without a word.
bool DecodeBlock(const TBlockTables& tables, TJpegBits& bits) {
    const int dcSize = tables.Dc->Decode(bits);
    if (dcSize < 0)
        return false;
    bits.Skip(dcSize);
    int k = 1;
    while (k < Coefficients) {
        const int runSize = tables.Ac->Decode(bits);
        if (runSize < 0)
            return false;
        // The high four bits count the zeros before the coefficient, the low four its extra bits:
        // 0x23 skips 3 bits and moves k from 1 to 4.
        const int run = runSize >> 4;
        const int size = runSize & 15;
        if (size == 0 && run != ZeroRunLength)
            return true;
        if (size == 0) {
            k += ZeroRunLength + 1;
            continue;
        }
        bits.Skip(size);
        k += run + 1;
    }
    return true;
}

} // namespace

TScanDecode TScanDecoder::Decode(const TJpegScan& scan, TOutputCursor& cursor,
                                 TJpegBits& bits) const {
    int maxHorizontal = 1;
    int maxVertical = 1;
    for (const TJpegComponent& component : Frame.Components) {
        maxHorizontal = std::max(maxHorizontal, component.Horizontal);
        maxVertical = std::max(maxVertical, component.Vertical);
    }
    std::vector<TBlockTables> mcu;
    for (const TJpegScanComponent& scanned : scan.Components) {
        // A scan header can name tables up to 15; clamping keeps the lookup in range until the
        // test below turns such a scan down.
        const auto& dc = Tables.Dc.at(std::min<std::size_t>(scanned.DcTable, 3));
        const auto& ac = Tables.Ac.at(std::min<std::size_t>(scanned.AcTable, 3));
        if (scanned.DcTable > 3 || scanned.AcTable > 3 || !dc || !ac)
            return sdStopped;
        const TJpegComponent& component = Frame.Components[scanned.Component];
        // A scan of one component has one block per MCU whatever its sampling. With several, 2x2,
        // 1x1 and 1x1 give 4 + 1 + 1 = 6.
        const int blocks =
            scan.Components.size() == 1 ? 1 : component.Horizontal * component.Vertical;
        mcu.insert(mcu.end(), static_cast<std::size_t>(blocks), TBlockTables{&*dc, &*ac});
    }
    if (mcu.size() > MaxBlocksInMcu)
        return sdBroken;
    std::int64_t mcus = 0;
    if (scan.Components.size() == 1) {
        const TJpegComponent& component = Frame.Components[scan.Components[0].Component];
        // A lone component is counted by its own size, without padding to whole interleaved MCUs:
        // at width 100 and sampling 2 of 2 it has 13 blocks across, where interleaved MCUs would
        // carry 14.
        const std::int64_t width =
            Blocks(std::int64_t{Frame.Width} * component.Horizontal, maxHorizontal);
        const std::int64_t height =
            Blocks(std::int64_t{Frame.Height} * component.Vertical, maxVertical);
        mcus = Blocks(width, BlockSide) * Blocks(height, BlockSide);
    } else {
        mcus = Blocks(Frame.Width, BlockSide * maxHorizontal) *
               Blocks(Frame.Height, BlockSide * maxVertical);
    }
    for (std::int64_t m = 0; m < mcus; ++m) {
        if (RestartInterval > 0 && m > 0 && m % RestartInterval == 0) {
            const int marker = bits.RestartMarker();
            if (bits.Starved())
                return sdStopped;
            // Restart codes go round in eights: with an interval of 4, MCU 4 expects 0xD0, MCU 32
            // expects 0xD7 and MCU 36 expects 0xD0 again.
            if (marker != FirstRestart + (m / RestartInterval - 1) % RestartCount)
                return sdBroken;
        }
        // A bad code met after the data ran out comes from the made-up zeros, so it counts as
        // stopped, not broken.
        for (const TBlockTables& block : mcu)
            if (!DecodeBlock(block, bits))
                return bits.Starved() ? sdStopped : sdBroken;
        if (bits.Starved() || cursor.Offset() >= BudgetEnd)
            return sdStopped;
    }
    return sdWhole;
}

} // namespace cofferly
