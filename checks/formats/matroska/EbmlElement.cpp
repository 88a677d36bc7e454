/*
 * Decodes the head of an EBML element from at most 12 bytes, and checks a CRC-32 element against
 * the bytes behind it. Id and size each tell their length by the leading zeros of their first
 * byte.
 */
#include "EbmlElement.h"

#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/OutputBytes.h"

#include <bit>

namespace cofferly {
namespace {

constexpr std::size_t MaxIdLength = 4;
constexpr std::size_t MaxSizeLength = 8;

// The length of the variable-length number that starts with first: 1 plus its leading zeros.
std::size_t VintLength(std::uint8_t first) {
    // A zero byte gives 9, which both length limits refuse.
    return static_cast<std::size_t>(std::countl_zero(first)) + 1;
}

} // namespace

std::optional<TEbmlElement> EbmlElementAt(TFinishedOutput& output, std::int64_t offset) {
    const std::vector<std::uint8_t> head = BytesAt(output, offset, MaxIdLength + MaxSizeLength);
    if (head.empty())
        return std::nullopt;
    const std::size_t idLength = VintLength(head[0]);
    if (idLength > MaxIdLength || head.size() <= idLength)
        return std::nullopt;
    const std::size_t sizeLength = VintLength(head[idLength]);
    if (sizeLength > MaxSizeLength || head.size() < idLength + sizeLength)
        return std::nullopt;
    TEbmlElement element{.Start = offset};
    for (std::size_t i = 0; i < idLength; ++i)
        element.Id = element.Id << 8 | head[i];
    const std::uint64_t marker = std::uint64_t{1} << (7 * sizeLength);
    // The mask strips the length marker: 0x84 is one byte long and gives 4, while a size of eight
    // bytes has no value bits in its first.
    std::uint64_t size = head[idLength] & ((0x100u >> sizeLength) - 1);
    for (std::size_t i = 1; i < sizeLength; ++i)
        size = size << 8 | head[idLength + i];
    element.DataStart = offset + static_cast<std::int64_t>(idLength + sizeLength);
    // A lone 0xFF gives 127, which is 128 - 1, so the size is unknown and End means nothing.
    element.UnknownSize = size == marker - 1;
    element.End = element.DataStart + static_cast<std::int64_t>(size);
    return element;
}

bool EbmlCrcHolds(TFinishedOutput& output, const TEbmlElement& crc, std::int64_t parentEnd) {
    const std::vector<std::uint8_t> stored = BytesAt(output, crc.DataStart, 4);
    if (crc.End - crc.DataStart != 4 || stored.size() != 4)
        return false;
    // The sum starts behind the CRC element itself, so crc must be the parent's first child to
    // cover all the rest.
    const std::optional<std::uint32_t> computed = Crc32At(output, crc.End, parentEnd - crc.End);
    return computed && *computed == LittleEndian32(stored);
}

} // namespace cofferly
