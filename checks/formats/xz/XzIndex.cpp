/*
 * Checks an xz index in two independent steps, its CRC32 and its layout. The walk streams records
 * to a callback instead of storing them, so a caller can walk the same index twice.
 */
#include "XzIndex.h"

#include "XzFormat.h"
#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/OutputBytes.h"
#include "checks/OutputCursor.h"

namespace cofferly {
namespace {

constexpr std::int64_t CrcSize = 4;

} // namespace

bool XzIndexCrcHolds(TFinishedOutput& output, std::int64_t start, std::int64_t end) {
    const std::optional<std::uint32_t> crc = Crc32At(output, start, end - CrcSize - start);
    const std::vector<std::uint8_t> stored =
        BytesAt(output, end - CrcSize, static_cast<std::size_t>(CrcSize));
    return crc && stored.size() == CrcSize && *crc == LittleEndian32(stored);
}

bool WalkXzIndex(TFinishedOutput& output, std::int64_t start, std::int64_t end,
                 const std::function<bool(const TXzRecord&)>& record) {
    TOutputCursor cursor(output, start);
    // Giving -1 at the CRC32 makes a number or padding that would run into it fail as if the data
    // had ended.
    const auto next = [&] { return cursor.Offset() < end - CrcSize ? cursor.Next() : -1; };
    if (next() != 0)
        return false;
    const std::optional<std::uint64_t> count = ReadXzNumber(next);
    if (!count)
        return false;
    // The count needs no bound of its own: each record takes at least two bytes, so an inflated
    // one soon runs out.
    for (std::uint64_t at = 0; at < *count; ++at) {
        const std::optional<std::uint64_t> unpadded = ReadXzNumber(next);
        const std::optional<std::uint64_t> uncompressed = ReadXzNumber(next);
        if (!unpadded || !uncompressed || !record({*unpadded, *uncompressed}))
            return false;
    }
    // Padding is counted from the index's start: 9 bytes read need three zeros more.
    while ((cursor.Offset() - start) % 4 != 0)
        if (next() != 0)
            return false;
    return cursor.Offset() == end - CrcSize;
}

} // namespace cofferly
