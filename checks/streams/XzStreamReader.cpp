// xz streams decoded by liblzma, which compares each block's check and the index; the zero bytes
// of stream padding between and after streams belong to the file.

#include "DecodingStreamReaders.h"
#include "MemberStreamReader.h"

#include <algorithm>
#include <array>
#include <lzma.h>

namespace cofferly {
namespace {

constexpr std::array<std::uint8_t, 6> Magic{0xFD, '7', 'z', 'X', 'Z', 0x00};

class TXzStreamReader final : public TMemberStreamReader {
public:
    TXzStreamReader() : TMemberStreamReader(Magic.size(), true) {}
    // A copy would share liblzma's internal state, and both destructors would free it.
    TXzStreamReader(const TXzStreamReader&) = delete;
    TXzStreamReader& operator=(const TXzStreamReader&) = delete;
    ~TXzStreamReader() override { lzma_end(&stream_); }

    std::string_view Kind() const override { return "xz"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override {
        // Given both ends of each range, std::equal compares the lengths too, so a span of another
        // size is refused and not read past its end.
        return std::equal(Magic.begin(), Magic.end(), magic.begin(), magic.end());
    }

    // liblzma allows a used lzma_stream to be initialised again, so no lzma_end is needed between
    // streams. UINT64_MAX sets no memory limit. Without LZMA_CONCATENATED in the flags, decoding
    // stops at the end of one stream.
    bool Restart() override { return lzma_stream_decoder(&stream_, UINT64_MAX, 0) == LZMA_OK; }

    TDecoded Decode(std::span<const std::uint8_t> bytes) override {
        stream_.next_in = bytes.data();
        stream_.avail_in = bytes.size();
        while (stream_.avail_in > 0) {
            stream_.next_out = decoded_.data();
            stream_.avail_out = decoded_.size();
            const lzma_ret status = lzma_code(&stream_, LZMA_RUN);
            const std::size_t taken = bytes.size() - stream_.avail_in;
            if (status == LZMA_STREAM_END)
                return {taken, TStep::tsEnded};
            // The flags given in Restart ask for no informational codes, so any status besides
            // these two is an error.
            if (status != LZMA_OK)
                return {taken, TStep::tsFailed};
        }
        return {bytes.size(), TStep::tsMore};
    }

    // LZMA_STREAM_INIT is required before first use, and lets the destructor call lzma_end even if
    // Restart never ran.
    lzma_stream stream_ = LZMA_STREAM_INIT;
    std::array<std::uint8_t, 64 * 1024> decoded_{};
};

} // namespace

std::unique_ptr<TStreamReader> MakeXzStreamReader() {
    return std::make_unique<TXzStreamReader>();
}

} // namespace cofferly
