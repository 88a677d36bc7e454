/*
 * Decodes deflate data with zlib's inflate behind the TDecoder interface. The wrapping fixes the
 * window bits at construction, Restart readies one z_stream for a new run, and each Call feeds it
 * a piece and turns zlib's return code into a TDecodeStatus. The stream keeps its state between
 * calls, so Restart has to succeed before the first Call.
 */
#include "Zlib.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

namespace cofferly {
namespace {

constexpr std::size_t OutputSize = 64 * 1024;

// zlib's window size in bits, plus 16 for the gzip header and trailer, as it is for zlib's own,
// or negated for none.
int WindowBits(TDeflateWrapping wrapping) {
    switch (wrapping) {
    case dwGzip:
        return MAX_WBITS + 16;
    case dwZlib:
        return MAX_WBITS;
    default:
        return -MAX_WBITS;
    }
}

TDecodeStatus StatusOf(int status, const z_stream& stream) {
    switch (status) {
    case Z_OK:
        return dsMore;
    case Z_STREAM_END:
        return dsEnded;
    case Z_BUF_ERROR:
        // No progress was possible: without more input that is no failure.
        return stream.avail_in == 0 ? dsMore : dsBroken;
    // Running out of memory says nothing about the data, so it does not count as broken.
    case Z_MEM_ERROR:
        return dsUnjudged;
    default:
        return dsBroken;
    }
}

class TInflater final : public TDecoder {
public:
    explicit TInflater(TDeflateWrapping wrapping)
        : TDecoder(OutputSize), windowBits_(WindowBits(wrapping)) {}
    ~TInflater() override {
        if (ready_)
            inflateEnd(&stream_);
    }

private:
    // Sets zlib up once; later starts reset the same stream. After a failed set-up ready_ stays
    // false, so the next start tries again.
    bool Restart() override {
        if (ready_)
            return inflateReset(&stream_) == Z_OK;
        ready_ = inflateInit2(&stream_, windowBits_) == Z_OK;
        return ready_;
    }

    TCall Call(std::span<const std::uint8_t> input, std::span<std::uint8_t> output, bool) override {
        // avail_in is a uInt, which can be narrower than size_t: a longer input is offered in
        // part, and the consumed count returned shows how much was taken.
        const auto offered = static_cast<uInt>(
            std::min<std::size_t>(input.size(), std::numeric_limits<uInt>::max()));
        stream_.next_in = input.data();
        stream_.avail_in = offered;
        stream_.next_out = output.data();
        stream_.avail_out = static_cast<uInt>(output.size());
        const int status = inflate(&stream_, Z_NO_FLUSH);
        return {offered - stream_.avail_in, output.size() - stream_.avail_out,
                StatusOf(status, stream_)};
    }

    int windowBits_;
    z_stream stream_{};
    bool ready_ = false;
};

} // namespace

std::unique_ptr<TDecoder> MakeInflater(TDeflateWrapping wrapping) {
    return std::make_unique<TInflater>(wrapping);
}

} // namespace cofferly
