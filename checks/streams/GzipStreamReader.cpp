/*
 * Decodes gzip members through one zlib state, which the first successful Restart sets up and
 * later ones reset. Decode drops the output and reports how many bytes it used and whether the
 * member goes on, has ended or has failed.
 */
#include "GzipStreamReader.h"

namespace cofferly {
namespace {

// zlib's window size in bits, plus 16 for the gzip header and trailer instead of zlib's own.
constexpr int GzipWindowBits = 15 + 16;

} // namespace

TGzipStreamReader::TGzipStreamReader() : TMemberStreamReader(2, false) {}

TGzipStreamReader::~TGzipStreamReader() {
    if (ready_)
        inflateEnd(&stream_);
}

bool TGzipStreamReader::StartsMember(std::span<const std::uint8_t> magic) const {
    return magic[0] == 0x1F && magic[1] == 0x8B;
}

bool TGzipStreamReader::Restart() {
    // Set up just once, as another inflateInit2 would allocate new state and lose the old.
    if (!ready_)
        ready_ = inflateInit2(&stream_, GzipWindowBits) == Z_OK;
    else
        inflateReset(&stream_);
    return ready_;
}

TGzipStreamReader::TDecoded TGzipStreamReader::Decode(std::span<const std::uint8_t> bytes) {
    stream_.next_in = bytes.data();
    stream_.avail_in = static_cast<uInt>(bytes.size());
    while (stream_.avail_in > 0) {
        stream_.next_out = decoded_.data();
        stream_.avail_out = static_cast<uInt>(decoded_.size());
        const int status = inflate(&stream_, Z_NO_FLUSH);
        const std::size_t taken = bytes.size() - stream_.avail_in;
        if (status == Z_STREAM_END)
            return {taken, TStep::tsEnded};
        // Z_BUF_ERROR with no input left means only that zlib needs more bytes to go on, so it is
        // not a failure.
        if (status != Z_OK && (status != Z_BUF_ERROR || stream_.avail_in > 0))
            return {taken, TStep::tsFailed};
    }
    return {bytes.size(), TStep::tsMore};
}

} // namespace cofferly
