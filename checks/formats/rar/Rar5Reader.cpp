#include "Rar5Reader.h"

#include "RarChain.h"
#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t SignatureSize = Rar5Magic[0].Bytes.size();
constexpr std::size_t CrcSize = 4;
// A header's size is a number of at most three bytes, and at most 2 MiB.
constexpr std::size_t MaxSizeLength = 3;
constexpr std::uint64_t MaxHeaderSize = 2 * 1024 * 1024;
constexpr std::size_t MaxNumberLength = 10;
constexpr std::uint64_t HasExtraArea = 0x0001;
constexpr std::uint64_t HasDataArea = 0x0002;
constexpr std::uint64_t EncryptionHeader = 4;
constexpr std::uint64_t EndOfArchiveHeader = 5;

// A RAR 5 number: seven bits a byte, lowest first, the top bit set on all but the last byte.
class TNumbers {
public:
    explicit TNumbers(std::span<const std::uint8_t> bytes, std::size_t at = 0)
        : bytes_(bytes), at_(at) {}

    std::optional<std::uint64_t> Next(std::size_t maxLength = MaxNumberLength) {
        std::uint64_t value = 0;
        for (std::size_t length = 0; length < maxLength && at_ < bytes_.size(); ++length) {
            const std::uint8_t byte = bytes_[at_++];
            value |= static_cast<std::uint64_t>(byte & 0x7F) << (7 * length);
            if ((byte & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }
    std::size_t At() const { return at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_;
};

// A header that reads: its type, and where it and its data area end.
struct THeader {
    std::uint64_t Type = 0;
    std::int64_t End = 0;
    std::int64_t DataEnd = 0;
};

// The header at offset, or where it would reach when it does not read: a header whose CRC agrees
// but whose fields do not fit is the archive's own, cut short or damaged, and reaches past any
// fill.
struct THeaderRead {
    std::optional<THeader> Header;
    std::int64_t Reach = 0;
    // What does not read, for a header that a wrong lock string may have garbled: its size or
    // its CRC.
    TFormatEnd Broken{};
};

constexpr std::int64_t PastAnyFill = std::numeric_limits<std::int64_t>::max();

THeaderRead HeaderAt(TFinishedOutput& output, std::int64_t offset) {
    const std::vector<std::uint8_t> head = BytesAt(output, offset, CrcSize + MaxSizeLength);
    TNumbers sizeField(head, CrcSize);
    const std::optional<std::uint64_t> size = sizeField.Next(MaxSizeLength);
    if (!size || *size == 0 || *size > MaxHeaderSize)
        return {.Header = std::nullopt,
                .Reach = offset + static_cast<std::int64_t>(CrcSize + MaxSizeLength),
                .Broken = TFormatEnd::Broken("header size", bkOnePlace)};
    const auto covered = static_cast<std::int64_t>(sizeField.At() - CrcSize + *size);
    const std::int64_t end = offset + static_cast<std::int64_t>(CrcSize) + covered;
    const std::vector<std::uint8_t> header = BytesAt(
        output, offset + static_cast<std::int64_t>(CrcSize), static_cast<std::size_t>(covered));
    if (static_cast<std::int64_t>(header.size()) != covered ||
        Crc32Of(header) != LittleEndian32(head))
        return {.Header = std::nullopt,
                .Reach = end,
                .Broken = TFormatEnd::Broken("header CRC", bkCheckValue)};
    TNumbers fields(header, sizeField.At() - CrcSize);
    const std::optional<std::uint64_t> type = fields.Next();
    const std::optional<std::uint64_t> flags = fields.Next();
    if (!type || !flags || ((*flags & HasExtraArea) != 0 && !fields.Next()))
        return {.Header = std::nullopt, .Reach = PastAnyFill};
    const std::optional<std::uint64_t> dataSize =
        (*flags & HasDataArea) != 0 ? fields.Next() : std::optional<std::uint64_t>(0);
    if (!dataSize ||
        *dataSize > static_cast<std::uint64_t>(std::max<std::int64_t>(output.Size() - end, 0)))
        return {.Header = std::nullopt, .Reach = PastAnyFill};
    return {.Header = THeader{*type, end, end + static_cast<std::int64_t>(*dataSize)}};
}

} // namespace

TFormatEnd TRar5Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!HoldsMagic(Rar5Magic, BytesAt(output, 0, SignatureSize)))
        return TFormatEnd::Other();
    auto offset = static_cast<std::int64_t>(SignatureSize);
    for (;;) {
        const THeaderRead found = HeaderAt(output, offset);
        if (!found.Header)
            return RarChainStops(offset, found.Reach, read, output.Size(), found.Broken);
        if (found.Header->Type == EndOfArchiveHeader)
            return TFormatEnd::Ends(found.Header->End);
        if (found.Header->Type == EncryptionHeader)
            return TFormatEnd::Ends(output.Size(), ecUnsettled);
        offset = found.Header->DataEnd;
    }
}

} // namespace cofferly
