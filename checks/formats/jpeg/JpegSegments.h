#pragma once

#include "HuffmanTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace cofferly {

struct TJpegComponent {
    std::uint8_t Id = 0;
    int Horizontal = 1;
    int Vertical = 1;
};

// A frame header (SOFn).
struct TJpegFrame {
    int Marker = 0;
    int Width = 0;
    int Height = 0;
    std::vector<TJpegComponent> Components;
};

// One component of a scan with the Huffman tables it is coded with.
struct TJpegScanComponent {
    std::size_t Component = 0;
    std::size_t DcTable = 0;
    std::size_t AcTable = 0;
};

// A scan header (SOS).
struct TJpegScan {
    std::vector<TJpegScanComponent> Components;
    int SpectralStart = 0;
    int SpectralEnd = 0;
    int HighBit = 0;
    int LowBit = 0;
};

struct TJpegTables {
    std::array<std::optional<THuffmanTable>, 4> Dc;
    std::array<std::optional<THuffmanTable>, 4> Ac;
};

// The segments whose contents libjpeg checks, each read from its content (the bytes after its
// length) as libjpeg reads it: nothing, or false, where libjpeg stops with an error.

std::optional<TJpegFrame> ReadFrame(int marker, std::span<const std::uint8_t> content);
bool ReadQuantTables(std::span<const std::uint8_t> content);
bool ReadHuffmanTables(std::span<const std::uint8_t> content, TJpegTables& tables);
std::optional<TJpegScan> ReadScan(std::span<const std::uint8_t> content, const TJpegFrame& frame);
// Whether a scan of a progressive frame is one of the steps libjpeg decodes.
bool ProgressionHolds(const TJpegScan& scan);

} // namespace cofferly
