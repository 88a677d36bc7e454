#include "GzipReader.h"

#include "GzipFormat.h"
#include "checks/OutputBytes.h"
#include "checks/decoders/Zlib.h"

#include <optional>

namespace cofferly {
namespace {

constexpr std::size_t ReadPiece = 64 * 1024;

// Decodes the member at offset, which checks its CRC-32 and ISIZE, and gives the offset behind its
// trailer; nothing when it does not decode to its end within the output.
std::optional<std::int64_t> MemberEnd(TDecoder& inflater, TFinishedOutput& output,
                                      std::int64_t offset) {
    if (!inflater.Start())
        return std::nullopt;
    for (;;) {
        const std::vector<std::uint8_t> piece = BytesAt(output, offset, ReadPiece);
        if (piece.empty())
            return std::nullopt;
        const TDecodeStep step = inflater.Decode(piece);
        if (step.Status == dsEnded)
            return offset + static_cast<std::int64_t>(step.Taken);
        if (step.Status != dsMore)
            return std::nullopt;
        offset += static_cast<std::int64_t>(piece.size());
    }
}

bool StartsMember(TFinishedOutput& output, std::int64_t offset) {
    return HoldsMagic(GzipMagic, BytesAt(output, offset, GzipMagicSize));
}

} // namespace

TFormatEnd TGzipReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!StartsMember(output, 0))
        return TFormatEnd::Other();
    const std::unique_ptr<TDecoder> inflater = MakeInflater(dwGzip);
    std::int64_t end = 0;
    do {
        const std::optional<std::int64_t> memberEnd = MemberEnd(*inflater, output, end);
        if (!memberEnd)
            // Magic bytes in the fill are the key bytes' by chance, not a member. Elsewhere zlib
            // failed on the member's codes or on its CRC-32: as sure a sign as a check value.
            return end > 0 && end >= read.FillStart
                       ? TFormatEnd::Ends(end)
                       : TFormatEnd::Broken("compressed data", bkCheckValue);
        end = *memberEnd;
    } while (StartsMember(output, end));
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
