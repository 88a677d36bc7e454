/*
 * Parses the contents of frame, quantization table, Huffman table and scan segments, and refuses
 * those whose sizes or fields do not fit. The frame comes first: ReadScan looks its component ids
 * up in it and keeps their indexes, which the scan decoder uses directly. Huffman tables go into
 * the slots that later scans name. ReadScan takes the spectral and bit fields as they are;
 * ProgressionHolds is the separate test of them for progressive scans.
 */
#include "JpegSegments.h"

#include "checks/ByteOrder.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::size_t FrameFieldsSize = 6;
constexpr std::size_t ComponentSize = 3;
constexpr std::size_t MaxComponents = 10;
constexpr std::size_t MaxScanComponents = 4;
constexpr int MaxSampling = 4;
constexpr int TableCount = 4;
constexpr std::size_t QuantValues = 64;
constexpr std::size_t CodeLengths = 16;
constexpr std::size_t MaxHuffmanValues = 256;
constexpr int LastCoefficient = 63;
constexpr int MaxLowBit = 13;

// Lossless frames (SOF3, SOF7, SOF11, SOF15) take any precision from 2 to 16; the others 8 or 12.
bool PrecisionFits(int marker, int precision) {
    // The marker's low two bits tell the lossless kinds: 0xC7 & 3 is 3, 0xC1 & 3 is 1.
    if ((marker & 3) == 3)
        return precision >= 2 && precision <= 16;
    return precision == 8 || precision == 12;
}

} // namespace

std::optional<TJpegFrame> ReadFrame(int marker, std::span<const std::uint8_t> content) {
    if (content.size() < FrameFieldsSize)
        return std::nullopt;
    TJpegFrame frame{.Marker = marker,
                     .Width = BigEndian16(content.subspan(3)),
                     .Height = BigEndian16(content.subspan(1)),
                     .Components = {}};
    const std::size_t count = content[5];
    // The size must match exactly: three components need 6 + 3 * 3 = 15 bytes. A height of 0,
    // which the standard lets a later DNL segment supply, is refused too.
    if (count == 0 || count > MaxComponents ||
        content.size() != FrameFieldsSize + ComponentSize * count || frame.Width == 0 ||
        frame.Height == 0 || !PrecisionFits(marker, content[0]))
        return std::nullopt;
    for (std::size_t i = 0; i < count; ++i) {
        const auto fields = content.subspan(FrameFieldsSize + ComponentSize * i, ComponentSize);
        // One byte holds both sampling factors, the horizontal one in the high four bits: 0x21 is
        // 2 across and 1 down.
        const TJpegComponent component{fields[0], fields[1] >> 4, fields[1] & 15};
        if (component.Horizontal < 1 || component.Horizontal > MaxSampling ||
            component.Vertical < 1 || component.Vertical > MaxSampling || fields[2] >= TableCount)
            return std::nullopt;
        frame.Components.push_back(component);
    }
    return frame;
}

// Checks only that whole tables fill the segment; the values are not kept.
bool ReadQuantTables(std::span<const std::uint8_t> content) {
    std::size_t at = 0;
    while (at < content.size()) {
        if ((content[at] & 15) >= TableCount)
            return false;
        // A table takes 65 bytes, or 129 with two-byte values. One that is cut short carries at
        // past the end, which ends the loop and fails the comparison below.
        at += 1 + QuantValues * ((content[at] >> 4) != 0 ? 2 : 1);
    }
    return at == content.size();
}

bool ReadHuffmanTables(std::span<const std::uint8_t> content, TJpegTables& tables) {
    std::size_t at = 0;
    while (at < content.size()) {
        if (content.size() - at < 1 + CodeLengths)
            return false;
        const int tableClass = content[at] >> 4;
        const std::size_t index = content[at] & 15;
        const auto counts = content.subspan(at + 1, CodeLengths);
        std::size_t valueCount = 0;
        for (const std::uint8_t count : counts)
            valueCount += count;
        at += 1 + CodeLengths;
        // The values must be known to fit before subspan takes them. The subtraction cannot wrap,
        // as the 17 bytes just passed were checked above.
        if (tableClass > 1 || index >= TableCount || valueCount > MaxHuffmanValues ||
            content.size() - at < valueCount)
            return false;
        // Class 0 is DC and 1 is AC, so 0x11 fills AC slot 1. A table replaces what its slot held,
        // and those stored before a refused one stay stored.
        auto table = THuffmanTable::Build(counts, content.subspan(at, valueCount), tableClass == 0);
        if (!table)
            return false;
        (tableClass == 0 ? tables.Dc : tables.Ac)[index] = std::move(table);
        at += valueCount;
    }
    return true;
}

std::optional<TJpegScan> ReadScan(std::span<const std::uint8_t> content, const TJpegFrame& frame) {
    if (content.empty())
        return std::nullopt;
    const std::size_t count = content[0];
    // One count byte, two bytes per component and three closing fields: three components need 10
    // bytes.
    if (count == 0 || count > MaxScanComponents || content.size() != 4 + 2 * count)
        return std::nullopt;
    TJpegScan scan;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t id = content[1 + 2 * i];
        const auto found =
            std::find_if(frame.Components.begin(), frame.Components.end(),
                         [&](const TJpegComponent& component) { return component.Id == id; });
        // For an unknown id this is the component count, which equals no stored index; the test
        // below then refuses the scan before the index is used.
        const auto index = static_cast<std::size_t>(found - frame.Components.begin());
        const bool repeated = std::any_of(
            scan.Components.begin(), scan.Components.end(),
            [&](const TJpegScanComponent& scanned) { return scanned.Component == index; });
        if (found == frame.Components.end() || repeated)
            return std::nullopt;
        const std::uint8_t tables = content[2 + 2 * i];
        // Table numbers up to 15 pass here; TScanDecoder::Decode deals with those above 3.
        scan.Components.push_back({index, std::size_t{tables} >> 4, std::size_t{tables} & 15});
    }
    const auto fields = content.subspan(1 + 2 * count);
    scan.SpectralStart = fields[0];
    scan.SpectralEnd = fields[1];
    scan.HighBit = fields[2] >> 4;
    scan.LowBit = fields[2] & 15;
    return scan;
}

bool ProgressionHolds(const TJpegScan& scan) {
    const bool dc = scan.SpectralStart == 0;
    // A DC scan covers coefficient 0 alone and may hold several components; an AC scan covers a
    // band within 1 to 63 of a single one.
    const bool bandFits = dc ? scan.SpectralEnd == 0
                             : scan.SpectralStart <= scan.SpectralEnd &&
                                   scan.SpectralEnd <= LastCoefficient &&
                                   scan.Components.size() == 1;
    // A high bit of 0 marks a first pass, free to start at any low bit up to 13. A refinement adds
    // exactly one bit: 2 to 1 holds, 2 to 0 does not.
    const bool bitsFit =
        (scan.HighBit == 0 || scan.LowBit == scan.HighBit - 1) && scan.LowBit <= MaxLowBit;
    return bandFits && bitsFit;
}

} // namespace cofferly
