#include "ZstdDecoder.h"

#include "ZstdFrames.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <zstd.h>

namespace cofferly {
namespace {

constexpr std::int64_t ReadPiece = 64 * 1024;

struct TFreeContext {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

} // namespace

bool ZstdDecoding() {
    return true;
}

TDecodeVerdict DecodeZstd(TFinishedOutput& output, std::int64_t end, std::int64_t limit) {
    const std::unique_ptr<ZSTD_DCtx, TFreeContext> context(ZSTD_createDCtx());
    if (!context || ZSTD_isError(ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax,
                                                        ZstdLargestWindowLog)))
        return dvUnjudged;
    std::vector<std::uint8_t> decoded(ZSTD_DStreamOutSize());
    std::int64_t produced = 0;
    std::size_t status = 0;
    for (std::int64_t offset = 0; offset < end;) {
        const std::vector<std::uint8_t> piece =
            BytesAt(output, offset, static_cast<std::size_t>(std::min(ReadPiece, end - offset)));
        if (piece.empty())
            return dvBroken;
        offset += static_cast<std::int64_t>(piece.size());
        ZSTD_inBuffer in{piece.data(), piece.size(), 0};
        for (;;) {
            ZSTD_outBuffer out{decoded.data(), decoded.size(), 0};
            status = ZSTD_decompressStream(context.get(), &out, &in);
            if (ZSTD_isError(status))
                return dvBroken;
            produced += static_cast<std::int64_t>(out.pos);
            if (produced >= limit)
                return dvWhole;
            if (out.pos < out.size && in.pos == in.size)
                break;
        }
    }
    // Anything but zero asks for more input: the last frame stops short of its end.
    return status == 0 ? dvWhole : dvBroken;
}

} // namespace cofferly
