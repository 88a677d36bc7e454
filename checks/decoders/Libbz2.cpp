/*
 * Runs libbz2 behind TDecoder: Start reaches Restart, which sets up a fresh stream, and the base
 * class's loop then goes through Call. ready_ tells whether stream_ holds library state that End
 * has to free.
 */
#include "Libbz2.h"

#include <algorithm>
#include <bzlib.h>
#include <limits>

namespace cofferly {
namespace {

constexpr std::size_t OutputSize = 64 * 1024;

TDecodeStatus StatusOf(int status) {
    switch (status) {
    case BZ_OK:
        return dsMore;
    case BZ_STREAM_END:
        return dsEnded;
    // Want of memory says nothing of the data, so it does not count as broken.
    case BZ_MEM_ERROR:
        return dsUnjudged;
    default:
        return dsBroken;
    }
}

class TBzip2Decoder final : public TDecoder {
public:
    TBzip2Decoder() : TDecoder(OutputSize) {}
    ~TBzip2Decoder() override { End(); }

private:
    bool Restart() override {
        End();
        ready_ = BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK;
        return ready_;
    }

    TCall Call(std::span<const std::uint8_t> input, std::span<std::uint8_t> output, bool) override {
        // avail_in is an unsigned int, so a larger input is offered in part; Taken then makes Run
        // call again with the rest.
        const auto offered = static_cast<unsigned>(
            std::min<std::size_t>(input.size(), std::numeric_limits<unsigned>::max()));
        // libbz2 takes its input as char* without writing to it.
        stream_.next_in = const_cast<char*>(reinterpret_cast<const char*>(input.data()));
        stream_.avail_in = offered;
        stream_.next_out = reinterpret_cast<char*>(output.data());
        stream_.avail_out = static_cast<unsigned>(output.size());
        const int status = BZ2_bzDecompress(&stream_);
        return {offered - stream_.avail_in, output.size() - stream_.avail_out, StatusOf(status)};
    }

    // Runs before each new start and on destruction; ready_ keeps it from freeing a stream twice.
    void End() {
        if (ready_)
            BZ2_bzDecompressEnd(&stream_);
        ready_ = false;
    }

    bz_stream stream_{};
    bool ready_ = false;
};

} // namespace

std::unique_ptr<TDecoder> MakeBzip2Decoder() {
    return std::make_unique<TBzip2Decoder>();
}

} // namespace cofferly
