#pragma once

#include <cstdint>
#include <optional>

namespace cofferly {

// What the four bytes of an MPEG audio frame header (layer I, II or III; MPEG 1, 2 or 2.5) say.
struct TMpegAudioHeader {
    std::int64_t Length = 0;
    // The bits every frame of a stream repeats: sync, version, layer, protection, sample rate,
    // channel mode and emphasis (an encoder's first frame may differ in its original bit).
    std::uint32_t Stable = 0;
    // A CRC-16 follows the header.
    bool Protected = false;
    bool LayerThree = false;
    // How many bytes of layer III side information follow the header (and its CRC).
    std::size_t SideInfo = 0;
};

// The header in word (its four bytes, first one highest), or nothing when it is no valid header:
// no sync, a reserved version, layer, sample rate or emphasis, or a free or invalid bitrate.
std::optional<TMpegAudioHeader> ParseMpegAudioHeader(std::uint32_t word);

} // namespace cofferly
