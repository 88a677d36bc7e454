#include "XzDecoder.h"

#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>
#include <lzma.h>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;
// A file that needs more memory than this to decode (a dictionary over 256 MiB) is left unjudged.
constexpr std::uint64_t MemoryLimit = std::uint64_t{256} << 20;

class TLzmaStream {
public:
    TLzmaStream() = default;
    TLzmaStream(const TLzmaStream&) = delete;
    TLzmaStream& operator=(const TLzmaStream&) = delete;
    ~TLzmaStream() { lzma_end(&stream_); }

    lzma_stream& operator*() { return stream_; }

private:
    lzma_stream stream_ = LZMA_STREAM_INIT;
};

TDecodeVerdict VerdictOf(lzma_ret status) {
    switch (status) {
    case LZMA_DATA_ERROR:
    case LZMA_FORMAT_ERROR:
    case LZMA_BUF_ERROR:
        return dvBroken;
    default:
        return dvUnjudged;
    }
}

} // namespace

bool XzDecoding() {
    return true;
}

TDecodeVerdict DecodeXz(TFinishedOutput& output, std::int64_t end, std::int64_t limit) {
    TLzmaStream holder;
    lzma_stream& stream = *holder;
    if (lzma_stream_decoder(&stream, MemoryLimit, LZMA_CONCATENATED) != LZMA_OK)
        return dvUnjudged;
    std::array<std::uint8_t, ReadPiece> decoded{};
    for (std::int64_t offset = 0;;) {
        const std::vector<std::uint8_t> piece =
            BytesAt(output, offset, static_cast<std::size_t>(std::min(ReadPiece, end - offset)));
        offset += static_cast<std::int64_t>(piece.size());
        const lzma_action action = offset >= end ? LZMA_FINISH : LZMA_RUN;
        stream.next_in = piece.data();
        stream.avail_in = piece.size();
        do {
            stream.next_out = decoded.data();
            stream.avail_out = decoded.size();
            const lzma_ret status = lzma_code(&stream, action);
            if (status == LZMA_STREAM_END)
                return dvWhole;
            if (status != LZMA_OK)
                return VerdictOf(status);
            if (static_cast<std::int64_t>(stream.total_out) >= limit)
                return dvWhole;
        } while (stream.avail_in > 0 || stream.avail_out == 0);
        if (piece.empty() && action == LZMA_FINISH)
            return dvBroken;
    }
}

} // namespace cofferly
