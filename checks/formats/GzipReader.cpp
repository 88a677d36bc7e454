#include "GzipReader.h"

#include "checks/OutputBytes.h"

#include <array>
#include <optional>
#include <zlib.h>

namespace cofferly {
namespace {

constexpr std::array<std::uint8_t, 2> Magic{0x1F, 0x8B};
constexpr std::size_t ReadPiece = 64 * 1024;
// zlib's window size in bits, plus 16 for the gzip header and trailer instead of zlib's own.
constexpr int GzipWindowBits = 15 + 16;

class TInflater {
public:
    TInflater() { ok_ = inflateInit2(&stream_, GzipWindowBits) == Z_OK; }
    TInflater(const TInflater&) = delete;
    TInflater& operator=(const TInflater&) = delete;
    ~TInflater() {
        if (ok_)
            inflateEnd(&stream_);
    }

    // Decodes the member at offset, checks its CRC-32 and ISIZE, and gives the offset behind its
    // trailer; nothing when it does not decode to its end within the output.
    std::optional<std::int64_t> MemberEnd(TFinishedOutput& output, std::int64_t offset) {
        if (!ok_)
            return std::nullopt;
        std::array<std::uint8_t, ReadPiece> decoded{};
        for (;;) {
            const std::vector<std::uint8_t> piece = BytesAt(output, offset, ReadPiece);
            if (piece.empty())
                return std::nullopt;
            stream_.next_in = piece.data();
            stream_.avail_in = static_cast<uInt>(piece.size());
            while (stream_.avail_in > 0) {
                stream_.next_out = decoded.data();
                stream_.avail_out = static_cast<uInt>(decoded.size());
                const int status = inflate(&stream_, Z_NO_FLUSH);
                if (status == Z_STREAM_END)
                    return offset + static_cast<std::int64_t>(piece.size() - stream_.avail_in);
                if (status != Z_OK && (status != Z_BUF_ERROR || stream_.avail_in > 0))
                    return std::nullopt;
            }
            offset += static_cast<std::int64_t>(piece.size());
        }
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

bool StartsMember(TFinishedOutput& output, std::int64_t offset) {
    const std::vector<std::uint8_t> head = BytesAt(output, offset, Magic.size());
    return std::equal(Magic.begin(), Magic.end(), head.begin(), head.end());
}

} // namespace

TFormatEnd TGzipReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    if (!StartsMember(output, 0))
        return TFormatEnd::Other();
    std::int64_t end = 0;
    do {
        const std::optional<std::int64_t> memberEnd = TInflater().MemberEnd(output, end);
        if (!memberEnd)
            // Magic bytes in the fill are the key bytes' by chance, not a member.
            return end > 0 && end >= read.FillStart
                       ? TFormatEnd::Ends(end)
                       : TFormatEnd::Broken("compressed data", bkCheckValue);
        end = *memberEnd;
    } while (StartsMember(output, end));
    return TFormatEnd::Ends(end);
}

} // namespace cofferly
