#include "Libzstd.h"

#include "DecodeLimits.h"

#include <zstd.h>

namespace cofferly {
namespace {

struct TFreeContext {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};
using TContext = std::unique_ptr<ZSTD_DCtx, TFreeContext>;

// A decoding context that takes no larger window than it may; null when there is none.
TContext NewContext() {
    TContext context(ZSTD_createDCtx());
    if (context && ZSTD_isError(ZSTD_DCtx_setParameter(context.get(), ZSTD_d_windowLogMax,
                                                       ZstdLargestWindowLog)))
        context.reset();
    return context;
}

class TZstdDecoder final : public TDecoder {
public:
    TZstdDecoder() : TDecoder(ZSTD_DStreamOutSize()) {}

private:
    bool Restart() override {
        if (!context_)
            context_ = NewContext();
        return context_ && !ZSTD_isError(ZSTD_DCtx_reset(context_.get(), ZSTD_reset_session_only));
    }

    TCall Call(std::span<const std::uint8_t> input, std::span<std::uint8_t> output, bool) override {
        ZSTD_inBuffer in{input.data(), input.size(), 0};
        ZSTD_outBuffer out{output.data(), output.size(), 0};
        const std::size_t status = ZSTD_decompressStream(context_.get(), &out, &in);
        // 0: the frame is decoded and given out whole; its last byte was taken.
        return {in.pos, out.pos, ZSTD_isError(status) ? dsBroken : status == 0 ? dsEnded : dsMore};
    }

    TContext context_;
};

} // namespace

std::unique_ptr<TDecoder> MakeZstdDecoder() {
    return std::make_unique<TZstdDecoder>();
}

} // namespace cofferly
