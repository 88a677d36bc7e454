/*
 * Finds a 7z archive's end from its 32-byte signature header, which says where the next header
 * lies and what its CRC is. The signature header's own CRC is checked before its fields are used.
 * Bytes that may belong to the fill prove nothing, so a mismatch there leaves the end unsettled
 * instead of broken.
 */
#include "SevenZipReader.h"

#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/OutputBytes.h"

#include <optional>
#include <vector>

namespace cofferly {
namespace {

constexpr std::int64_t SignatureHeaderSize = 32;
constexpr std::size_t MajorVersionAt = 6;
constexpr std::size_t StartCrcAt = 8;
constexpr std::size_t StartHeaderAt = 12;
constexpr std::size_t NextOffsetAt = 12;
constexpr std::size_t NextSizeAt = 20;
constexpr std::size_t NextCrcAt = 28;

std::uint64_t FieldAt(std::span<const std::uint8_t> header, std::size_t at, std::size_t length) {
    return LittleEndianOfLength(header.subspan(at, length));
}

} // namespace

TFormatEnd TSevenZipReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> header = BytesAt(output, 0, SignatureHeaderSize);
    if (!HoldsMagic(SevenZipMagic, header))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (header.size() != SignatureHeaderSize)
        return unsettled;
    const bool headerWhole = SignatureHeaderSize <= read.FillStart;
    if (Crc32Of(std::span(header).subspan(StartHeaderAt)) != FieldAt(header, StartCrcAt, 4))
        return headerWhole ? TFormatEnd::Broken("start header CRC", bkCheckValue) : unsettled;
    if (header[MajorVersionAt] != 0)
        return headerWhole ? TFormatEnd::Broken("format version", bkOnePlace) : unsettled;
    const std::uint64_t nextOffset = FieldAt(header, NextOffsetAt, 8);
    const std::uint64_t nextSize = FieldAt(header, NextSizeAt, 8);
    const auto size = static_cast<std::uint64_t>(output.Size());
    // Comparing nextOffset first keeps the subtraction from wrapping, and both values then fit the
    // signed casts below.
    if (nextOffset > size || nextSize > size - nextOffset)
        return unsettled;
    // The stored offset counts from behind the signature header: offset 100 and size 50 put the
    // next header at 132 and the end at 182.
    const auto nextAt = SignatureHeaderSize + static_cast<std::int64_t>(nextOffset);
    const std::int64_t end = nextAt + static_cast<std::int64_t>(nextSize);
    const std::optional<std::uint32_t> crc =
        Crc32At(output, nextAt, static_cast<std::int64_t>(nextSize));
    // An empty crc is unequal to any stored value, so a failed read takes this branch too.
    if (crc != FieldAt(header, NextCrcAt, 4))
        return end > read.FillStart ? unsettled
                                    : TFormatEnd::Broken("next header CRC", bkCheckValue);
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
