#include "SwfReader.h"

#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"
#include "checks/decoders/Zlib.h"

#include <optional>

namespace cofferly {
namespace {

constexpr std::int64_t HeaderSize = 8;
constexpr std::int64_t LzmaHeaderSize = 17;
constexpr std::int64_t ReadPiece = 64 * 1024;
// How far an end may lie past the fill's start and still be the original's own end: its last
// bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;
constexpr std::uint32_t LongTag = 0x3F;
constexpr std::uint8_t Deflate = 8;
constexpr std::uint8_t PresetDictionary = 0x20;
constexpr std::int64_t ZlibHeaderSize = 2;
constexpr std::int64_t AdlerSize = 4;
constexpr std::uint32_t AdlerBase = 65521;
// lc, lp and pb packed as (pb * 5 + lp) * 9 + lc, each within its range.
constexpr std::uint8_t LzmaPropertiesLimit = 9 * 5 * 5;

// The Adler-32 of a zlib stream's decoded bytes, as they pass.
class TAdler32 {
public:
    void Update(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t byte : bytes) {
            low_ = (low_ + byte) % AdlerBase;
            high_ = (high_ + low_) % AdlerBase;
        }
    }
    std::uint32_t Value() const { return high_ << 16 | low_; }

private:
    std::uint32_t low_ = 1;
    std::uint32_t high_ = 0;
};

TFormatEnd SettledWithin(std::int64_t end, TFinishedOutput& output, const TFormatRead& read) {
    if (end > output.Size() || end > read.FillStart + KeyTailSlack)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    return TFormatEnd::Ends(end);
}

// The tags of an uncompressed movie, from behind its frame header up to its End tag or its file
// length.
TFormatEnd UncompressedEnd(TFinishedOutput& output, const TFormatRead& read,
                           std::int64_t fileLength) {
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (fileLength > output.Size() || fileLength > read.FillStart + KeyTailSlack)
        return unsettled;
    const std::vector<std::uint8_t> rect = BytesAt(output, HeaderSize, 1);
    if (rect.empty())
        return unsettled;
    const int bits = rect[0] >> 3;
    const std::int64_t tagsStart = HeaderSize + (5 + 4 * bits + 7) / 8 + 4;
    if (tagsStart > fileLength)
        return TFormatEnd::Broken("file length", bkOnePlace);
    TOutputCursor cursor(output, tagsStart);
    while (cursor.Offset() + 2 <= fileLength) {
        std::array<std::uint8_t, 6> header{};
        if (!cursor.ReadInto(std::span(header).first(2)))
            return unsettled;
        const std::uint16_t codeAndLength = LittleEndian16(header);
        std::int64_t length = codeAndLength & LongTag;
        if (length == LongTag) {
            if (cursor.Offset() + 4 > fileLength || !cursor.ReadInto(std::span(header).subspan(2)))
                return TFormatEnd::Broken("tag length", bkOnePlace);
            length = LittleEndian32(header, 2);
        }
        if (length > fileLength - cursor.Offset())
            return TFormatEnd::Broken("tag length", bkOnePlace);
        if (codeAndLength >> 6 == 0)
            break;
        cursor.Skip(length);
    }
    return TFormatEnd::Ends(fileLength);
}

// Decodes the zlib stream at offset whole, up to the movie's length, and gives the offset behind
// it; nothing when it fails. A stream the output cuts short, or that decodes to more than the
// movie's length, gives the output's size.
std::optional<std::int64_t> ZlibEnd(TFinishedOutput& output, std::int64_t offset,
                                    std::int64_t movieLength, const TFormatRead& read) {
    const std::unique_ptr<TDecoder> inflater = MakeInflater(dwRaw);
    if (!inflater->Start())
        return output.Size();
    TAdler32 adler;
    const TDecodeTarget target{
        .Limit = movieLength + 1,
        .Sink = [&](std::span<const std::uint8_t> bytes) { adler.Update(bytes); }};
    for (;;) {
        // Pieces end at the fill's start, so that a failure behind it is told from one before.
        const std::int64_t pieceEnd =
            offset < read.FillStart ? std::min<std::int64_t>(read.FillStart, offset + ReadPiece)
                                    : offset + ReadPiece;
        const std::vector<std::uint8_t> piece =
            BytesAt(output, offset, static_cast<std::size_t>(pieceEnd - offset));
        if (piece.empty())
            return output.Size();
        const TDecodeStep step = inflater->Decode(piece, target);
        if (step.Status == dsBroken)
            return offset < read.FillStart ? std::nullopt : std::optional(output.Size());
        if (step.Status == dsUnjudged || inflater->Decoded() > movieLength)
            return output.Size();
        if (step.Status == dsEnded) {
            const std::int64_t end = offset + static_cast<std::int64_t>(step.Taken);
            const std::vector<std::uint8_t> stored = BytesAt(output, end, AdlerSize);
            if (static_cast<std::int64_t>(stored.size()) < AdlerSize)
                return output.Size();
            if (BigEndian32(stored) != adler.Value())
                return end + AdlerSize > read.FillStart + KeyTailSlack
                           ? std::optional(output.Size())
                           : std::nullopt;
            return end + AdlerSize;
        }
        offset += static_cast<std::int64_t>(piece.size());
    }
}

TFormatEnd ZlibCompressedEnd(TFinishedOutput& output, const TFormatRead& read) {
    const std::vector<std::uint8_t> header = BytesAt(output, HeaderSize, ZlibHeaderSize);
    if (static_cast<std::int64_t>(header.size()) < ZlibHeaderSize)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    if ((header[0] & 0x0F) != Deflate || (header[0] << 8 | header[1]) % 31 != 0 ||
        (header[1] & PresetDictionary) != 0)
        return TFormatEnd::Broken("zlib header", bkCheckValue);
    const std::int64_t movieLength = LittleEndian32(BytesAt(output, 4, 4));
    const std::optional<std::int64_t> end =
        ZlibEnd(output, HeaderSize + ZlibHeaderSize, movieLength, read);
    if (!end)
        return TFormatEnd::Broken("compressed data", bkCheckValue);
    return SettledWithin(*end, output, read);
}

TFormatEnd LzmaCompressedEnd(TFinishedOutput& output, const TFormatRead& read) {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, LzmaHeaderSize);
    if (static_cast<std::int64_t>(header.size()) < LzmaHeaderSize)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (header[12] >= LzmaPropertiesLimit)
        return TFormatEnd::Broken("LZMA properties", bkOnePlace);
    return SettledWithin(LzmaHeaderSize + std::int64_t{LittleEndian32(header, 8)}, output, read);
}

} // namespace

TFormatEnd TSwfReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, HeaderSize);
    if (HoldsMagic(SwfZlibMagic, head))
        return ZlibCompressedEnd(output, read);
    if (HoldsMagic(SwfLzmaMagic, head))
        return LzmaCompressedEnd(output, read);
    if (!HoldsMagic(SwfMagic, head))
        return TFormatEnd::Other();
    if (static_cast<std::int64_t>(head.size()) < HeaderSize)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    return UncompressedEnd(output, read, LittleEndian32(head, 4));
}

} // namespace cofferly
