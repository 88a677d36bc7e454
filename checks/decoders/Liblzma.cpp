#include "Liblzma.h"

#include "DecodeLimits.h"

#include <lzma.h>

namespace cofferly {
namespace {

constexpr std::size_t OutputSize = 64 * 1024;

TDecodeStatus StatusOf(lzma_ret status) {
    switch (status) {
    case LZMA_OK:
        return dsMore;
    case LZMA_STREAM_END:
        return dsEnded;
    case LZMA_DATA_ERROR:
    case LZMA_FORMAT_ERROR:
    case LZMA_BUF_ERROR:
        return dsBroken;
    default:
        // Over the memory limit, out of memory, or options this liblzma does not know.
        return dsUnjudged;
    }
}

class TLzmaDecoder final : public TDecoder {
public:
    explicit TLzmaDecoder(TXzStreams streams)
        : TDecoder(OutputSize), flags_(streams == xsConcatenated ? LZMA_CONCATENATED : 0) {}
    ~TLzmaDecoder() override { lzma_end(&stream_); }

private:
    bool Restart() override {
        return lzma_stream_decoder(&stream_, DecoderMemoryLimit, flags_) == LZMA_OK;
    }

    TCall Call(std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
               bool last) override {
        stream_.next_in = input.data();
        stream_.avail_in = input.size();
        stream_.next_out = output.data();
        stream_.avail_out = output.size();
        const lzma_ret status = lzma_code(&stream_, last ? LZMA_FINISH : LZMA_RUN);
        return {input.size() - stream_.avail_in, output.size() - stream_.avail_out,
                StatusOf(status)};
    }

    std::uint32_t flags_;
    lzma_stream stream_ = LZMA_STREAM_INIT;
};

} // namespace

std::unique_ptr<TDecoder> MakeXzDecoder(TXzStreams streams) {
    return std::make_unique<TLzmaDecoder>(streams);
}

} // namespace cofferly
