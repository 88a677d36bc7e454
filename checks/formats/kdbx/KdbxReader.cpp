#include "KdbxReader.h"

#include "checks/ByteOrder.h"
#include "checks/Magic.h"
#include "checks/OutputBytes.h"
#include "checks/Sha256.h"

#include <algorithm>
#include <string_view>

namespace cofferly {
namespace {

constexpr std::int64_t SignaturesSize = 8;
constexpr std::int64_t PreambleSize = 12;
constexpr std::uint16_t FirstBlockVersion = 4;
constexpr std::int64_t DigestSize = 32;
constexpr std::int64_t BlockHeaderSize = 36;
constexpr std::int64_t CipherBlockSize = 16;
constexpr std::string_view ChaCha20{
    "\xD6\x03\x8A\x2B\x8B\x6F\x4C\xB5\xA5\x24\x33\x9A\x31\xDB\xB5\x9A", 16};
// How far the end may lie past the fill's start and still be the original's own end: its last
// bytes then equal the key bytes there, one chance in 256 for each.
constexpr std::int64_t KeyTailSlack = 8;

enum TField : std::uint8_t {
    EndOfHeader = 0,
    CipherId = 2,
    CompressionFlags = 3,
    MasterSeed = 4,
    TransformSeed = 5,
    TransformRounds = 6,
    StreamStartBytes = 9,
    InnerRandomStreamId = 10,
    KdfParameters = 11,
};

// The size KeePass needs a field of id to have in a header of version, or 0 for any.
std::int64_t FieldSize(std::uint8_t id, std::uint16_t version) {
    switch (id) {
    case CipherId:
        return 16;
    case CompressionFlags:
        return 4;
    case MasterSeed:
        return 32;
    case TransformSeed:
    case StreamStartBytes:
        return version < FirstBlockVersion ? 32 : 0;
    case TransformRounds:
        return version < FirstBlockVersion ? 8 : 0;
    case InnerRandomStreamId:
        return version < FirstBlockVersion ? 4 : 0;
    default:
        return 0;
    }
}

// The dictionary that holds a version 4 header's key derivation parameters starts with its
// version, of which KeePass reads major version 1.
bool DictionaryVersionHolds(std::span<const std::uint8_t> data) {
    return data.size() >= 2 && (LittleEndian16(data) & 0xFF00) == 0x0100;
}

// The header's fields up to the end-of-header field: what is broken in them, and where they end.
struct THeader {
    std::string_view Broken;
    bool CutShort = false;
    // Whether the cipher encrypts whole blocks (AES, Twofish) rather than a stream (ChaCha20).
    bool BlockCipher = true;
    std::vector<std::uint8_t> Bytes;
};

THeader ReadHeader(TFinishedOutput& output, const TFormatRead& read, std::uint16_t version) {
    const std::int64_t sizeWidth = version < FirstBlockVersion ? 2 : 4;
    THeader header;
    header.Bytes = BytesAt(output, 0, PreambleSize);
    for (;;) {
        const auto offset = static_cast<std::int64_t>(header.Bytes.size());
        const std::vector<std::uint8_t> fieldHead =
            BytesAt(output, offset, static_cast<std::size_t>(1 + sizeWidth));
        if (offset + 1 + sizeWidth > read.FillStart ||
            static_cast<std::int64_t>(fieldHead.size()) < 1 + sizeWidth) {
            header.CutShort = true;
            return header;
        }
        const std::uint8_t id = fieldHead[0];
        const std::int64_t size = sizeWidth == 2 ? LittleEndian16(fieldHead, 1)
                                                 : std::int64_t{LittleEndian32(fieldHead, 1)};
        const std::int64_t expected = FieldSize(id, version);
        if (expected != 0 && size != expected) {
            header.Broken = "header field size";
            return header;
        }
        const std::int64_t fieldEnd = offset + 1 + sizeWidth + size;
        // KeePass refuses a header that runs past the file's end.
        if (fieldEnd > output.Size()) {
            header.Broken = "header field size";
            return header;
        }
        if (fieldEnd > read.FillStart + KeyTailSlack) {
            header.CutShort = true;
            return header;
        }
        const std::vector<std::uint8_t> data =
            BytesAt(output, offset + 1 + sizeWidth, static_cast<std::size_t>(size));
        if (id == CipherId && HoldsBytes(data, 0, ChaCha20))
            header.BlockCipher = false;
        if (id == KdfParameters && !DictionaryVersionHolds(data)) {
            header.Broken = "key derivation parameters";
            return header;
        }
        header.Bytes.insert(header.Bytes.end(), fieldHead.begin(), fieldHead.end());
        header.Bytes.insert(header.Bytes.end(), data.begin(), data.end());
        if (id == EndOfHeader)
            return header;
    }
}

// A version 3 payload runs to the file's end. Encrypted with a block cipher (AES, Twofish), its
// length is a whole number of cipher blocks, so it ends at the first block boundary from where
// the fill may start: a later one would take the original's last 16 bytes or more to equal the
// key bytes there. Encrypted with ChaCha20, nothing tells its end.
TFormatEnd PayloadEnd(TFinishedOutput& output, const TFormatRead& read, const THeader& header) {
    const auto headerEnd = static_cast<std::int64_t>(header.Bytes.size());
    const std::int64_t fill = std::max(read.FillStart, headerEnd);
    const std::int64_t end =
        headerEnd + (fill - headerEnd + CipherBlockSize - 1) / CipherBlockSize * CipherBlockSize;
    if (!header.BlockCipher || end > output.Size())
        return TFormatEnd::Ends(output.Size(), ecUnsettled);
    return TFormatEnd::Ends(end);
}

// A version 4 payload's HMAC blocks from offset, up to the empty one that ends it.
TFormatEnd BlocksEnd(TFinishedOutput& output, const TFormatRead& read, std::int64_t offset) {
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    for (;;) {
        if (offset + BlockHeaderSize > read.FillStart + KeyTailSlack)
            return unsettled;
        const std::vector<std::uint8_t> header =
            BytesAt(output, offset + DigestSize, BlockHeaderSize - DigestSize);
        if (static_cast<std::int64_t>(header.size()) < BlockHeaderSize - DigestSize)
            return unsettled;
        const auto size = static_cast<std::int32_t>(LittleEndian32(header));
        if (size < 0)
            return TFormatEnd::Broken("block size", bkOnePlace);
        offset += BlockHeaderSize + size;
        if (size == 0)
            return TFormatEnd::Ends(offset);
    }
}

} // namespace

TFormatEnd TKdbxReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, PreambleSize);
    if (!HoldsMagic(KdbxMagic, head))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (static_cast<std::int64_t>(head.size()) < PreambleSize)
        return unsettled;
    const std::uint16_t version = LittleEndian16(head, SignaturesSize + 2);
    if (version > FirstBlockVersion)
        return TFormatEnd::Broken("version", bkOnePlace);
    const THeader header = ReadHeader(output, read, version);
    if (!header.Broken.empty())
        return TFormatEnd::Broken(header.Broken, bkOnePlace);
    if (header.CutShort)
        return unsettled;
    if (version < FirstBlockVersion)
        return PayloadEnd(output, read, header);
    const auto headerEnd = static_cast<std::int64_t>(header.Bytes.size());
    const std::vector<std::uint8_t> stored = BytesAt(output, headerEnd, DigestSize);
    if (static_cast<std::int64_t>(stored.size()) < DigestSize)
        return unsettled;
    const TSha256Digest digest = Sha256Of(header.Bytes);
    if (!std::equal(digest.begin(), digest.end(), stored.begin()))
        return headerEnd + DigestSize > read.FillStart + KeyTailSlack
                   ? unsettled
                   : TFormatEnd::Broken("header SHA-256", bkCheckValue);
    return BlocksEnd(output, read, headerEnd + 2 * DigestSize);
}

} // namespace cofferly
