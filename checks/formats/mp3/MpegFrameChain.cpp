#include "MpegFrameChain.h"

#include "checks/ByteOrder.h"
#include "checks/Magic.h"
#include "checks/formats/BitCrc.h"

#include <algorithm>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::int64_t Id3v1Size = 128;
constexpr std::int64_t ApeHeaderSize = 32;
constexpr std::uint32_t ApeIsHeader = 1u << 29;
constexpr std::int64_t ResyncWindow = 64 * 1024;
// How many times the chain may pick up again after junk before the end is left unsettled.
constexpr int MaxResyncs = 64;
// Header bits that do not change a frame's length: private, mode extension, copyright, original.
constexpr std::uint32_t FreeBits = 0x013C;

int BytesDiffering(std::uint32_t a, std::uint32_t b) {
    int differing = 0;
    for (std::uint32_t x = a ^ b; x != 0; x >>= 8)
        differing += (x & 0xFF) != 0;
    return differing;
}

} // namespace

TFormatEnd TMpegFrameChain::From(std::int64_t offset) {
    std::int64_t p = offset;
    std::int64_t previous = -1;
    const std::optional<TMpegAudioHeader> start = FrameAt(p);
    if (!start || !ChainsOn(*start, p)) {
        const std::optional<std::int64_t> first = Resync(p);
        // Tags before something other than MPEG audio.
        if (!first)
            return p >= read_.FillStart ? TFormatEnd::Ends(p)
                                        : TFormatEnd::Ends(size_, ecUnsettled);
        unsure_ = true;
        p = *first;
    }
    first_ = p;
    while (p < read_.FillStart && p < size_) {
        const std::optional<TMpegAudioHeader> header = FrameAt(p);
        if (header && ((stable_ && header->Stable == *stable_) || ChainsOn(*header, p))) {
            if (header->Protected && header->LayerThree && !CrcHolds(*header, p))
                return TFormatEnd::Broken("frame CRC", bkCheckValue);
            stable_ = header->Stable;
            previous = p;
            p += header->Length;
            continue;
        }
        if (const std::int64_t tagEnd = TagEnd(p); tagEnd != p) {
            previous = -1;
            p = tagEnd;
            continue;
        }
        const std::optional<std::int64_t> next = Resync(p);
        if (!next)
            return GarbledId3v1(p) ? TFormatEnd::Broken("ID3v1 tag", bkMagic) : End(p);
        // The header at p, or the one before whose length led here, changed by a typo.
        if (Garbled(p, *next) || (previous >= 0 && Garbled(previous, *next)))
            return TFormatEnd::Broken("frame header", bkMagic);
        unsure_ = true;
        if (++resyncs_ > MaxResyncs)
            return TFormatEnd::Ends(size_, ecUnsettled);
        p = *next;
    }
    return End(p);
}

std::optional<TMpegAudioHeader> TMpegFrameChain::FrameAt(std::int64_t offset) {
    const auto bytes = window_.At(offset, 4);
    if (bytes.size() < 4)
        return std::nullopt;
    std::optional<TMpegAudioHeader> header = ParseMpegAudioHeader(BigEndian32(bytes));
    if (header && offset + header->Length > size_)
        return std::nullopt;
    return header;
}

TFormatEnd TMpegFrameChain::End(std::int64_t offset) const {
    return unsure_ ? TFormatEnd::Ends(offset, ecUnsettled) : TFormatEnd::Ends(offset);
}

// Whether the bytes at offset are an ID3v1 tag ending where the fill may start, with a byte of
// its "TAG" changed.
bool TMpegFrameChain::GarbledId3v1(std::int64_t offset) {
    const auto bytes = window_.At(offset, 3);
    const std::int64_t end = offset + Id3v1Size;
    if (bytes.size() < 3 || end < read_.FillStart || end > size_)
        return false;
    return (bytes[0] == 'T') + (bytes[1] == 'A') + (bytes[2] == 'G') == 2;
}

// Whether the frame at offset is followed by one of its stream, by a tag or by the end.
bool TMpegFrameChain::ChainsOn(const TMpegAudioHeader& header, std::int64_t offset) {
    const std::int64_t next = offset + header.Length;
    if (next >= read_.FillStart || next == size_ || TagEnd(next) != next)
        return true;
    const std::optional<TMpegAudioHeader> following = FrameAt(next);
    return following && following->Stable == header.Stable;
}

// The CRC-16 covers the header's last two bytes and the side information behind the CRC.
bool TMpegFrameChain::CrcHolds(const TMpegAudioHeader& header, std::int64_t offset) {
    static const TBitCrc crc(16, 0x8005);
    const auto bytes = window_.At(offset, 6 + header.SideInfo);
    if (bytes.size() < 6 + header.SideInfo)
        return false;
    const std::uint32_t computed =
        crc.Update(crc.Update(0xFFFF, bytes.subspan(2, 2)), bytes.subspan(6));
    return computed == BigEndian16(bytes, 4);
}

// Where an ID3v1 or APE tag at offset ends; offset when none is there.
std::int64_t TMpegFrameChain::TagEnd(std::int64_t offset) {
    const auto bytes = window_.At(offset, ApeHeaderSize);
    if (HoldsBytes(bytes, 0, "TAG") && offset + Id3v1Size <= size_)
        return offset + Id3v1Size;
    if (!HoldsBytes(bytes, 0, "APETAGEX") || bytes.size() < ApeHeaderSize)
        return offset;
    const std::int64_t size = LittleEndian32(bytes.subspan(12));
    const bool isHeader = (LittleEndian32(bytes.subspan(20)) & ApeIsHeader) != 0;
    return offset + ApeHeaderSize + (isHeader ? size : 0);
}

// The next offset within a small window after offset where a frame of the stream starts and
// chains on.
std::optional<std::int64_t> TMpegFrameChain::Resync(std::int64_t offset) {
    const std::int64_t last = std::min({offset + ResyncWindow, read_.FillStart, size_});
    for (std::int64_t q = offset + 1; q < last; ++q) {
        const std::optional<TMpegAudioHeader> header = FrameAt(q);
        if (header && (!stable_ || header->Stable == *stable_) && ChainsOn(*header, q))
            return q;
    }
    return std::nullopt;
}

// Whether the bytes at offset, with one of them changed, are a header of the stream whose frame
// ends where the chain picks up again: a header a mistyped key byte changed. The stream's headers
// differ only in their bitrate and padding, and in the free bits, taken from the bytes as they
// are.
bool TMpegFrameChain::Garbled(std::int64_t offset, std::int64_t next) {
    const auto bytes = window_.At(offset, 4);
    if (!stable_ || bytes.size() < 4)
        return false;
    const std::uint32_t word = BigEndian32(bytes);
    for (std::uint32_t bitrate = 1; bitrate < 15; ++bitrate)
        for (std::uint32_t padding = 0; padding < 2; ++padding) {
            const std::uint32_t header =
                *stable_ | bitrate << 12 | padding << 9 | (word & FreeBits);
            const std::optional<TMpegAudioHeader> parsed = ParseMpegAudioHeader(header);
            if (parsed && parsed->Length == next - offset && BytesDiffering(word, header) == 1)
                return true;
        }
    return false;
}

} // namespace cofferly
