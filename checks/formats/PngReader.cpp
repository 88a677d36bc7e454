/*
 * Walks a PNG image chunk by chunk, from the signature until IEND gives the end or a chunk does
 * not hold. Each round reads the chunk's length and name, uses the length to find the stored CRC
 * and the next chunk, and compares the CRC while the budget lasts. The offset grows by at least 12
 * bytes a round, so the walk comes to an end on any output.
 */
#include "PngReader.h"

#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/Magic.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <optional>

namespace cofferly {
namespace {

constexpr std::size_t SignatureSize = PngMagic[0].Bytes.size();
constexpr std::size_t ChunkHeaderSize = 8;
constexpr std::size_t CrcSize = 4;
constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFF;
// How many bytes of chunk data have their CRC compared, unless all are to be: a mistyped lock
// string garbles bytes all through the file, so the first MiB shows it as surely as the whole.
constexpr std::int64_t CrcBudget = 1024 * 1024;

bool IsChunkName(std::span<const std::uint8_t> name) {
    return std::all_of(name.begin(), name.end(), [](std::uint8_t c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    });
}

} // namespace

TFormatEnd TPngReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!HoldsMagic(PngMagic, BytesAt(output, 0, SignatureSize)))
        return TFormatEnd::Other();
    auto offset = static_cast<std::int64_t>(SignatureSize);
    // Chunks cannot hold more data than the whole output, so with Verify this budget covers every
    // one of them.
    std::int64_t budget = read.Verify ? output.Size() : CrcBudget;
    for (bool first = true;; first = false) {
        const std::vector<std::uint8_t> header = BytesAt(output, offset, ChunkHeaderSize);
        if (header.size() != ChunkHeaderSize)
            return TFormatEnd::Broken("IEND chunk", bkOnePlace);
        const std::uint32_t length = BigEndian32(header);
        const auto name = std::span(header).subspan(4);
        const bool isIhdr = HoldsBytes(name, 0, "IHDR");
        if (length > MaxChunkLength)
            return TFormatEnd::Broken("chunk length", bkOnePlace);
        if (!IsChunkName(name))
            return TFormatEnd::Broken("chunk name", bkOnePlace);
        // One comparison refuses both a first chunk that is not IHDR and an IHDR that comes later.
        if (first != isIhdr)
            return TFormatEnd::Broken("IHDR chunk", bkOnePlace);
        // An IHDR at offset 8 with 13 bytes of data has its CRC at 8 + 8 + 13 = 29, and the next
        // chunk starts at 33.
        const std::int64_t crcOffset =
            offset + static_cast<std::int64_t>(ChunkHeaderSize) + std::int64_t{length};
        const std::vector<std::uint8_t> stored = BytesAt(output, crcOffset, CrcSize);
        if (stored.size() != CrcSize)
            return TFormatEnd::Broken("chunk length", bkOnePlace);
        // A chunk larger than what is left of the budget is passed over without using any of it,
        // so smaller chunks behind it can still be compared.
        if (length <= budget) {
            budget -= length;
            // A chunk's CRC covers its name and data but not its length, hence the start 4 bytes
            // into the header.
            const std::optional<std::uint32_t> crc =
                Crc32At(output, offset + 4, 4 + std::int64_t{length});
            if (!crc || BigEndian32(stored) != *crc)
                return TFormatEnd::Broken("chunk CRC", bkCheckValue);
        }
        offset = crcOffset + static_cast<std::int64_t>(CrcSize);
        if (HoldsBytes(name, 0, "IEND"))
            return TFormatEnd::Ends(offset);
    }
}

} // namespace cofferly
