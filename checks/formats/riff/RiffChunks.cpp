#include "RiffChunks.h"

#include "checks/ByteOrder.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace cofferly {
namespace {

// WAV's format chunk: for PCM and float samples a block is one sample of every channel, and a
// second holds rate blocks.
bool WaveFormatAgrees(std::span<const std::uint8_t> format, std::uint32_t) {
    constexpr std::uint16_t Pcm = 1;
    constexpr std::uint16_t Float = 3;
    constexpr std::uint16_t Extensible = 0xFFFE;
    const std::uint16_t tag = LittleEndian16(format);
    if (tag != Pcm && tag != Float && tag != Extensible)
        return true;
    const std::uint16_t channels = LittleEndian16(format.subspan(2));
    const std::uint32_t rate = LittleEndian32(format.subspan(4));
    const std::uint32_t byteRate = LittleEndian32(format.subspan(8));
    const std::uint16_t blockAlign = LittleEndian16(format.subspan(12));
    const std::uint16_t bits = LittleEndian16(format.subspan(14));
    return channels > 0 && bits > 0 && blockAlign == channels * ((bits + 7) / 8) &&
           std::uint64_t{byteRate} == std::uint64_t{rate} * blockAlign;
}

// A lossy WebP image's VP8 frame header: a shown key frame of a known version, its first
// partition inside the chunk, the start code, and a width and height.
bool Vp8HeaderAgrees(std::span<const std::uint8_t> head, std::uint32_t chunkSize) {
    constexpr std::array<std::uint8_t, 3> StartCode{0x9D, 0x01, 0x2A};
    constexpr std::uint32_t FrameHeaderSize = 10;
    constexpr int MaxVersion = 3;
    constexpr int SizeBits = 0x3FFF;
    const std::uint32_t tag = LittleEndian24(head);
    const bool keyFrame = (tag & 1) == 0;
    const auto version = static_cast<int>((tag >> 1) & 7);
    const bool shown = ((tag >> 4) & 1) != 0;
    const std::uint32_t partitionSize = tag >> 5;
    return keyFrame && version <= MaxVersion && shown &&
           partitionSize <= chunkSize - std::min(chunkSize, FrameHeaderSize) &&
           std::equal(StartCode.begin(), StartCode.end(), head.begin() + 3) &&
           (LittleEndian16(head.subspan(6)) & SizeBits) != 0 &&
           (LittleEndian16(head.subspan(8)) & SizeBits) != 0;
}

// A lossless WebP image's VP8L header: its signature byte, and a version of 0 after the width,
// height and alpha bits.
bool Vp8LosslessHeaderAgrees(std::span<const std::uint8_t> head, std::uint32_t) {
    constexpr std::uint8_t Signature = 0x2F;
    constexpr int VersionShift = 29;
    return head[0] == Signature && (LittleEndian32(head.subspan(1)) >> VersionShift) == 0;
}

constexpr std::array<TRiffChunkHead, 3> Heads{{
    {"fmt ", "WAVE", 16, WaveFormatAgrees},
    {"VP8 ", "WEBP", 10, Vp8HeaderAgrees},
    {"VP8L", "WEBP", 5, Vp8LosslessHeaderAgrees},
}};

bool Is(std::span<const std::uint8_t> bytes, const char* expected) {
    return bytes.size() == 4 && std::memcmp(bytes.data(), expected, 4) == 0;
}

} // namespace

void TRiffTopChunks::Note(std::span<const std::uint8_t> name) {
    if (!noted_)
        std::copy_n(name.begin(), first_.size(), first_.begin());
    noted_ = true;
    format_ = format_ || Is(name, "fmt ");
    data_ = data_ || Is(name, "data");
    movie_ = movie_ || Is(name, "movi");
}

bool TRiffTopChunks::Hold(std::span<const std::uint8_t> form) const {
    if (Is(form, "WAVE"))
        return format_ && data_;
    if (Is(form, "AVI "))
        return Is(first_, "hdrl") && movie_;
    if (Is(form, "AVIX"))
        return movie_;
    if (Is(form, "WEBP"))
        return Is(first_, "VP8 ") || Is(first_, "VP8L") || Is(first_, "VP8X");
    return true;
}

const TRiffChunkHead* RiffChunkHead(std::span<const std::uint8_t> form,
                                    std::span<const std::uint8_t> id) {
    const auto found = std::find_if(Heads.begin(), Heads.end(), [&](const TRiffChunkHead& head) {
        return Is(form, head.Form) && Is(id, head.Id);
    });
    return found == Heads.end() ? nullptr : &*found;
}

} // namespace cofferly
