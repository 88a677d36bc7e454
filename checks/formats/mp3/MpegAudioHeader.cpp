/*
 * Decodes an MPEG audio frame header word by shifts and table lookups, and works out the frame's
 * length in bytes. ParseMpegAudioHeader turns down unusable field values first, because the
 * bitrate and sample rate tables have no slots for them. A formula chosen by layer and version
 * then combines bitrate, sample rate and padding. No state is kept between calls.
 */
#include "MpegAudioHeader.h"

#include <array>

namespace cofferly {
namespace {

constexpr std::uint32_t StableMask = 0xFFFF0CC3;
constexpr std::uint32_t Sync = 0x7FF;
constexpr std::uint32_t Version1 = 3;
constexpr std::uint32_t ReservedVersion = 1;
constexpr std::uint32_t LayerIII = 1;
constexpr std::uint32_t LayerI = 3;
constexpr std::uint32_t Mono = 3;
constexpr std::uint32_t ReservedEmphasis = 2;

// Bitrates in kbit/s by index 1 to 14: MPEG 1 layers I, II and III, then MPEG 2 and 2.5 layer I,
// and layers II and III.
constexpr std::array<std::array<int, 14>, 5> Bitrates{{
    {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
}};
constexpr std::array<int, 3> SampleRates{44100, 48000, 32000};

int Bitrate(std::uint32_t version, std::uint32_t layer, std::uint32_t index) {
    const std::size_t row =
        version == Version1 ? 3 - layer : (layer == LayerI ? std::size_t{3} : std::size_t{4});
    return Bitrates[row][index - 1];
}

} // namespace

std::optional<TMpegAudioHeader> ParseMpegAudioHeader(std::uint32_t word) {
    const std::uint32_t version = word >> 19 & 3;
    const std::uint32_t layer = word >> 17 & 3;
    const std::uint32_t bitrateIndex = word >> 12 & 15;
    const std::uint32_t rateIndex = word >> 10 & 3;
    if (word >> 21 != Sync || version == ReservedVersion || layer == 0 || bitrateIndex == 0 ||
        bitrateIndex == 15 || rateIndex == 3 || (word & 3) == ReservedEmphasis)
        return std::nullopt;
    // MPEG 2 halves the sample rate, MPEG 2.5 (version 0) quarters it.
    const int sampleRate = SampleRates[rateIndex] >> (version == Version1 ? 0
                                                      : version == 2      ? 1
                                                                          : 2);
    const std::int64_t bitrate = Bitrate(version, layer, bitrateIndex) * std::int64_t{1000};
    const std::int64_t padding = word >> 9 & 1;
    TMpegAudioHeader header{.Stable = word & StableMask,
                            .Protected = (word >> 16 & 1) == 0,
                            .LayerThree = layer == LayerIII};
    if (layer == LayerI)
        header.Length = (12 * bitrate / sampleRate + padding) * 4;
    else if (layer == LayerIII && version != Version1)
        header.Length = 72 * bitrate / sampleRate + padding;
    else
        header.Length = 144 * bitrate / sampleRate + padding;
    const bool mono = (word >> 6 & 3) == Mono;
    if (header.LayerThree)
        header.SideInfo = version == Version1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return header;
}

} // namespace cofferly
