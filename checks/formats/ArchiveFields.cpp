/*
 * Computes CRC-32 values with zlib, either over a range of the output read piece by piece or over
 * bytes in memory.
 */
#include "ArchiveFields.h"

#include "checks/OutputBytes.h"

#include <algorithm>
#include <vector>
#include <zlib.h>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;

} // namespace

std::optional<std::uint32_t> Crc32At(TFinishedOutput& output, std::int64_t offset,
                                     std::int64_t count) {
    uLong crc = crc32(0, nullptr, 0);
    while (count > 0) {
        // A count of 150000 asks for 65536, 65536 and then 18928 bytes. A shorter piece is no
        // failure, as offset and count move by what came; an empty one is.
        const std::vector<std::uint8_t> piece =
            BytesAt(output, offset, static_cast<std::size_t>(std::min(count, ReadPiece)));
        if (piece.empty())
            return std::nullopt;
        crc = crc32(crc, piece.data(), static_cast<uInt>(piece.size()));
        offset += static_cast<std::int64_t>(piece.size());
        count -= static_cast<std::int64_t>(piece.size());
    }
    return static_cast<std::uint32_t>(crc);
}

std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0, nullptr, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

} // namespace cofferly
