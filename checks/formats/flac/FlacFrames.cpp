#include "FlacFrames.h"

#include "checks/formats/BitCrc.h"

#include <algorithm>
#include <vector>

namespace cofferly {
namespace {

constexpr std::int64_t CheckedHead = 1 << 20;
constexpr std::int64_t TailWindow = 1 << 20;
constexpr std::size_t ScanPiece = 64 * 1024;
constexpr std::size_t CrcSize = 2;
// How far on a frame found in place of the next one may be numbered.
constexpr std::uint64_t LaterFrames = 64;
// What NextFrame gives where the chain of frames breaks.
constexpr std::int64_t CrcFails = -1;
constexpr std::int64_t LaterFrame = -2;

const TBitCrc& FrameCrc() {
    static const TBitCrc crc(16, 0x8005);
    return crc;
}

bool MaySync(std::span<const std::uint8_t> piece, std::size_t at) {
    return piece[at] == 0xFF && at + 1 < piece.size() && (piece[at + 1] & 0xFE) == 0xF8;
}

} // namespace

std::optional<TFlacFrameHeader> TFlacFrames::HeaderAt(std::int64_t offset) {
    return ParseFlacFrameHeader(window_.At(offset, FlacFrameHeaderMax));
}

// With fixed block sizes every frame but the last holds the largest block.
std::uint64_t TFlacFrames::SamplesTo(const TFlacFrameHeader& header) const {
    const std::uint64_t first =
        header.VariableBlocks ? header.Number : header.Number * info_.MaxBlockSize;
    return first + header.BlockSize;
}

TFormatEnd TFlacFrames::From(std::int64_t offset) {
    bool jumped = false;
    for (std::int64_t frame = offset;;) {
        if (frame >= read_.FillStart)
            return TFormatEnd::Ends(frame, ecUnsettled);
        const std::optional<TFlacFrameHeader> header = HeaderAt(frame);
        if (!header)
            return TFormatEnd::Broken("frame header", bkOnePlace);
        if (info_.TotalSamples != 0 && SamplesTo(*header) >= info_.TotalSamples)
            return LastFrameEnd(frame, *header);
        const std::optional<std::int64_t> next = NextFrame(frame, *header);
        if (next && *next == CrcFails)
            return TFormatEnd::Broken("frame CRC", bkCheckValue);
        if (next && *next == LaterFrame)
            return TFormatEnd::Broken("frame header", bkOnePlace);
        // A stream cut short before it was locked, or one of unknown length.
        if (!next || (info_.TotalSamples == 0 && *next >= CheckedHead && !read_.Verify))
            return TFormatEnd::Ends(size_, ecUnsettled);
        frame = *next;
        if (frame >= CheckedHead && !read_.Verify && !jumped) {
            jumped = true;
            const std::optional<std::int64_t> nearTheEnd = FrameNearTheEnd(frame);
            if (!nearTheEnd)
                return TFormatEnd::Ends(size_, ecUnsettled);
            frame = *nearTheEnd;
        }
    }
}

std::optional<std::int64_t> TFlacFrames::NextFrame(std::int64_t offset,
                                                   const TFlacFrameHeader& header) {
    const std::uint64_t step = header.VariableBlocks ? header.BlockSize : 1;
    const std::uint64_t expected = header.Number + step;
    const std::int64_t first = offset + header.Length + static_cast<std::int64_t>(CrcSize);
    std::uint32_t crc = 0;
    // A copy, as the headers read on the way move the window.
    std::vector<std::uint8_t> piece;
    for (std::int64_t at = offset; at < size_;) {
        const auto window = window_.At(at, ScanPiece);
        piece.assign(window.begin(), window.end());
        for (std::size_t i = 0; i < piece.size(); ++i, ++at) {
            if (at > first && MaySync(piece, i)) {
                const std::optional<TFlacFrameHeader> next = HeaderAt(at);
                if (next && next->Number == expected)
                    return crc == 0 ? at : CrcFails;
                // A later frame: the next one's header was garbled.
                if (next && next->Number > expected &&
                    next->Number <= expected + LaterFrames * step)
                    return LaterFrame;
            }
            crc = FrameCrc().Update(crc, piece[i]);
        }
        if (piece.empty())
            break;
    }
    return std::nullopt;
}

// The first place past the header where the CRC-16 holds. A later one past the fill's start
// makes it uncertain: the first may be a chance match within a frame that ends in the key bytes.
TFormatEnd TFlacFrames::LastFrameEnd(std::int64_t offset, const TFlacFrameHeader& header) {
    const std::int64_t limit =
        info_.MaxFrameSize == 0 ? size_ : std::min(size_, offset + info_.MaxFrameSize);
    const std::int64_t first = offset + header.Length + static_cast<std::int64_t>(CrcSize);
    std::optional<std::int64_t> end;
    std::uint32_t crc = 0;
    for (std::int64_t at = offset; at < limit;) {
        const auto piece =
            window_.At(at, std::min<std::size_t>(ScanPiece, static_cast<std::size_t>(limit - at)));
        if (piece.empty())
            break;
        for (const std::uint8_t byte : piece) {
            crc = FrameCrc().Update(crc, byte);
            ++at;
            if (crc != 0 || at <= first)
                continue;
            if (!end)
                end = at;
            else if (*end < read_.FillStart && at >= read_.FillStart)
                return TFormatEnd::Ends(size_, ecUnsettled);
        }
    }
    return end ? TFormatEnd::Ends(*end) : TFormatEnd::Broken("last frame CRC", bkCheckValue);
}

// The first frame header that holds in the last MiB before the fill.
std::optional<std::int64_t> TFlacFrames::FrameNearTheEnd(std::int64_t from) {
    const std::int64_t last = std::min(read_.FillStart, size_);
    for (std::int64_t at = std::max(from, last - TailWindow); at < last; ++at) {
        const auto bytes = window_.At(at, 2);
        if (bytes.size() == 2 && MaySync(bytes, 0) && HeaderAt(at))
            return at;
    }
    return std::nullopt;
}

} // namespace cofferly
