// bzip2 streams decoded by libbz2, which compares each block's CRC and the stream's combined CRC.

#include "DecodingStreamReaders.h"
#include "MemberStreamReader.h"

#include <array>
#include <bzlib.h>

namespace cofferly {
namespace {

class TBzip2StreamReader final : public TMemberStreamReader {
public:
    // Four magic bytes, because the fourth is the block size digit that StartsMember checks as
    // well.
    TBzip2StreamReader() : TMemberStreamReader(4, false) {}
    // A copy would share the state that libbz2 allocated, and both destructors would release it.
    TBzip2StreamReader(const TBzip2StreamReader&) = delete;
    TBzip2StreamReader& operator=(const TBzip2StreamReader&) = delete;
    ~TBzip2StreamReader() override { End(); }

    std::string_view Kind() const override { return "bzip2"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override {
        return magic[0] == 'B' && magic[1] == 'Z' && magic[2] == 'h' && magic[3] >= '1' &&
               magic[3] <= '9';
    }

    bool Restart() override {
        // BZ2_bzDecompressInit allocates new state, so that of the stream before must be released
        // first or it would leak.
        End();
        ready_ = BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK;
        return ready_;
    }

    TDecoded Decode(std::span<const std::uint8_t> bytes) override {
        // libbz2 takes its input as char* without writing to it.
        stream_.next_in = const_cast<char*>(reinterpret_cast<const char*>(bytes.data()));
        stream_.avail_in = static_cast<unsigned>(bytes.size());
        while (stream_.avail_in > 0) {
            // Every pass writes over the same buffer: the decoded bytes are dropped, and only
            // libbz2's status and the input it used matter.
            stream_.next_out = decoded_.data();
            stream_.avail_out = static_cast<unsigned>(decoded_.size());
            const int status = BZ2_bzDecompress(&stream_);
            // With 100 bytes given and 30 still unread at the stream's end, taken is 70, and the
            // 30 lie behind this stream.
            const std::size_t taken = bytes.size() - stream_.avail_in;
            if (status == BZ_STREAM_END)
                return {taken, TStep::tsEnded};
            if (status != BZ_OK)
                return {taken, TStep::tsFailed};
        }
        return {bytes.size(), TStep::tsMore};
    }

    void End() {
        if (ready_)
            BZ2_bzDecompressEnd(&stream_);
        // Without this, a repeated End would release the same state twice.
        ready_ = false;
    }

    // Zeroed, because null allocator pointers make libbz2 use malloc and free.
    bz_stream stream_{};
    bool ready_ = false;
    std::array<char, 64 * 1024> decoded_{};
};

} // namespace

std::unique_ptr<TStreamReader> MakeBzip2StreamReader() {
    return std::make_unique<TBzip2StreamReader>();
}

} // namespace cofferly
