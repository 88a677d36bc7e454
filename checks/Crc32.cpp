/*
 * Computes CRC-32 values over bytes in memory or over a range of an output, the second by chaining
 * the first from piece to piece.
 */
#include "Crc32.h"

#include <algorithm>
#include <vector>
#include <zlib.h>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;

} // namespace

std::uint32_t Crc32Of(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    // zlib answers its starting value, not crc, for no buffer at all.
    if (bytes.empty())
        return crc;
    return static_cast<std::uint32_t>(crc32_z(crc, bytes.data(), bytes.size()));
}

std::optional<std::uint32_t> Crc32At(TFinishedOutput& output, std::int64_t offset,
                                     std::int64_t count) {
    std::uint32_t crc = 0;
    std::vector<std::uint8_t> piece(
        static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, ReadPiece)));
    // A read may return less than wanted, so offset and count move by what arrived; 150,000 bytes
    // read in full take pieces of 65,536, 65,536 and 18,928.
    while (count > 0) {
        const auto wanted = static_cast<std::size_t>(std::min(count, ReadPiece));
        const std::size_t read = output.ReadAt(offset, std::span(piece).first(wanted));
        // Without this exit, an output that ends early would keep the loop running forever.
        if (read == 0)
            return std::nullopt;
        crc = Crc32Of(std::span(piece).first(read), crc);
        offset += static_cast<std::int64_t>(read);
        count -= static_cast<std::int64_t>(read);
    }
    return crc;
}

} // namespace cofferly
