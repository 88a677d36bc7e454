#include "LzipReader.h"

#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"
#include "checks/decoders/DecodeLimits.h"
#include "checks/decoders/Liblzma.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 6;
constexpr std::int64_t TrailerSize = 20;
constexpr std::uint8_t OldVersion = 0;
constexpr std::uint8_t Version = 1;
// The dictionary size byte's low five bits are its base-2 logarithm: 4 KiB to 512 MiB.
constexpr int SmallestDictionaryLog = 12;
constexpr int LargestDictionaryLog = 29;
constexpr std::size_t ReadPiece = 64 * 1024;

bool DictionaryFits(std::uint8_t coded) {
    const int log = coded & 0x1F;
    return log >= SmallestDictionaryLog && log <= LargestDictionaryLog;
}

bool HeaderHolds(std::span<const std::uint8_t> header) {
    return header.size() == HeaderSize && HoldsMagic(LzipMagic, header) && header[4] == Version &&
           DictionaryFits(header[5]);
}

// What follows a member: another, data after the end, or a header that lzip stops at as corrupt
// (magic partly right, or a version or dictionary size it refuses).
enum class TNext { nMember, nData, nCorrupt };

TNext NextAt(TFinishedOutput& output, std::int64_t offset) {
    const std::vector<std::uint8_t> header = BytesAt(output, offset, HeaderSize);
    if (HeaderHolds(header))
        return TNext::nMember;
    return HoldsMagic(LzipMagic, header) || MagicGarbled(LzipMagic, header) ? TNext::nCorrupt
                                                                            : TNext::nData;
}

// The end of the first trailer behind start whose member size, its last 8 bytes, counts back to
// start; nothing where the output ends first. The bytes are read once, the last eight of them kept
// as one little-endian number.
std::optional<std::int64_t> CountedEnd(TFinishedOutput& output, std::int64_t start) {
    TOutputCursor cursor(output, start);
    std::uint64_t lastEight = 0;
    for (int byte = cursor.Next(); byte >= 0; byte = cursor.Next()) {
        lastEight = (lastEight >> 8) | (std::uint64_t(byte) << 56);
        const std::int64_t size = cursor.Offset() - start;
        if (size >= std::int64_t{HeaderSize} + TrailerSize &&
            lastEight == static_cast<std::uint64_t>(size))
            return cursor.Offset();
    }
    return std::nullopt;
}

struct TDecodedMember {
    TDecodeStatus Status = dsMore;
    // Behind the trailer, where the member ended.
    std::int64_t End = 0;
    std::int64_t Decoded = 0;
};

// Decodes the member at start until it ends, fails or limit bytes are decoded.
TDecodedMember DecodeMember(TDecoder& decoder, TFinishedOutput& output, std::int64_t start,
                            std::int64_t limit) {
    if (!decoder.Start())
        return {dsUnjudged};
    for (std::int64_t offset = start;;) {
        const std::vector<std::uint8_t> piece = BytesAt(output, offset, ReadPiece);
        if (piece.empty())
            return {dsBroken};
        const TDecodeStep step = decoder.Decode(piece, {.Limit = limit});
        offset += static_cast<std::int64_t>(step.Taken);
        if (step.Status != dsMore || decoder.Decoded() >= limit)
            return {step.Status, offset, decoder.Decoded()};
    }
}

} // namespace

bool LzipDecoding() {
    return MakeLzipDecoder() != nullptr;
}

TFormatEnd TLzipReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, HeaderSize);
    if (!HoldsMagic(LzipMagic, header))
        return TFormatEnd::Other();
    if (header.size() < HeaderSize || header[4] == OldVersion)
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (header[4] != Version)
        return TFormatEnd::Broken("version", bkOnePlace);
    if (!DictionaryFits(header[5]))
        return TFormatEnd::Broken("dictionary size", bkOnePlace);
    const std::unique_ptr<TDecoder> decoder = MakeLzipDecoder();
    std::int64_t budget = DecodeLimit(read);
    std::int64_t start = 0;
    TNext next = TNext::nMember;
    do {
        // A header in the fill is the key bytes' by chance, not a member.
        const bool inFill = start > 0 && start >= read.FillStart;
        std::optional<std::int64_t> end;
        if (decoder && budget > 0) {
            const TDecodedMember member = DecodeMember(*decoder, output, start, budget);
            if (member.Status == dsBroken)
                return inFill ? TFormatEnd::Ends(start)
                              : TFormatEnd::Broken("compressed data", bkCheckValue);
            if (member.Status == dsEnded)
                end = member.End;
            budget -= member.Decoded;
        }
        if (!end)
            end = CountedEnd(output, start);
        if (!end)
            return inFill ? TFormatEnd::Ends(start) : TFormatEnd::Broken("member size", bkOnePlace);
        start = *end;
        next = NextAt(output, start);
    } while (next == TNext::nMember);
    if (next == TNext::nCorrupt && start < read.FillStart)
        return TFormatEnd::Broken("member header", bkMagic);
    return TFormatEnd::Ends(start);
}

} // namespace cofferly
