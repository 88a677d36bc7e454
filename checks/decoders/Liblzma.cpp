/*
 * Runs liblzma behind TDecoder for xz and lzip data. The factories pick the container, Restart
 * sets up the matching library decoder on stream_, and Call drives it with lzma_code. StatusOf
 * keeps data that fails apart from a decoder that cannot go on.
 */
#include "Liblzma.h"

#include "DecodeLimits.h"

#include <lzma.h>

namespace cofferly {
namespace {

constexpr std::size_t OutputSize = 64 * 1024;

// liblzma reads lzip members from 5.4.0 on; an older one leaves them undecoded.
#define COFFERLY_LIBLZMA_READS_LZIP (LZMA_VERSION >= 50040002)
constexpr bool ReadsLzip = COFFERLY_LIBLZMA_READS_LZIP;

TDecodeStatus StatusOf(lzma_ret status) {
    switch (status) {
    case LZMA_OK:
        return dsMore;
    case LZMA_STREAM_END:
        return dsEnded;
    case LZMA_DATA_ERROR:
    case LZMA_FORMAT_ERROR:
    // No progress was possible in two calls running, as when the last input stops short of the
    // stream's end.
    case LZMA_BUF_ERROR:
        return dsBroken;
    default:
        // Over the memory limit, out of memory, or options this liblzma does not know.
        return dsUnjudged;
    }
}

// The container liblzma reads the LZMA data from.
enum class TContainer { cXz, cXzConcatenated, cLzip };

class TLzmaDecoder final : public TDecoder {
public:
    explicit TLzmaDecoder(TContainer container) : TDecoder(OutputSize), container_(container) {}
    ~TLzmaDecoder() override { lzma_end(&stream_); }

private:
    bool Restart() override {
        // liblzma may be set up again over a used stream_ without lzma_end, so only the destructor
        // frees it.
        switch (container_) {
        case TContainer::cXz:
            return lzma_stream_decoder(&stream_, DecoderMemoryLimit, 0) == LZMA_OK;
        case TContainer::cXzConcatenated:
            return lzma_stream_decoder(&stream_, DecoderMemoryLimit, LZMA_CONCATENATED) == LZMA_OK;
        case TContainer::cLzip:
#if COFFERLY_LIBLZMA_READS_LZIP
            return lzma_lzip_decoder(&stream_, DecoderMemoryLimit, 0) == LZMA_OK;
#else
            return false;
#endif
        }
        return false;
    }

    TCall Call(std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
               bool last) override {
        stream_.next_in = input.data();
        stream_.avail_in = input.size();
        stream_.next_out = output.data();
        stream_.avail_out = output.size();
        // With LZMA_CONCATENATED the end is reported only under LZMA_FINISH. Once given, it must
        // be repeated with just the input left, as Run does.
        const lzma_ret status = lzma_code(&stream_, last ? LZMA_FINISH : LZMA_RUN);
        return {input.size() - stream_.avail_in, output.size() - stream_.avail_out,
                StatusOf(status)};
    }

    TContainer container_;
    // This initial value lets the destructor call lzma_end even if Start never ran.
    lzma_stream stream_ = LZMA_STREAM_INIT;
};

} // namespace

std::unique_ptr<TDecoder> MakeXzDecoder(TXzStreams streams) {
    return std::make_unique<TLzmaDecoder>(streams == xsConcatenated ? TContainer::cXzConcatenated
                                                                    : TContainer::cXz);
}

std::unique_ptr<TDecoder> MakeLzipDecoder() {
    // Tells the caller at once that lzip cannot be decoded, rather than through a failing Start.
    if (!ReadsLzip)
        return nullptr;
    return std::make_unique<TLzmaDecoder>(TContainer::cLzip);
}

} // namespace cofferly
