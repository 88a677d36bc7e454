// zstd frames decoded by libzstd, which compares a frame's content checksum where it has one;
// skippable frames are passed over by the decoder as part of the file.

#include "DecodingStreamReaders.h"
#include "MemberStreamReader.h"
#include "checks/ByteOrder.h"

#include <array>
#include <zstd.h>

namespace cofferly {
namespace {

constexpr std::uint32_t FrameMagic = 0xFD2FB528;
constexpr std::uint32_t SkippableMagic = 0x184D2A50;
constexpr std::uint32_t SkippableMask = 0xFFFFFFF0;

class TZstdStreamReader final : public TMemberStreamReader {
public:
    TZstdStreamReader() : TMemberStreamReader(4, false) {}
    TZstdStreamReader(const TZstdStreamReader&) = delete;
    TZstdStreamReader& operator=(const TZstdStreamReader&) = delete;
    ~TZstdStreamReader() override { ZSTD_freeDStream(stream_); }

    std::string_view Kind() const override { return "zstd"; }

private:
    bool StartsMember(std::span<const std::uint8_t> magic) const override {
        const std::uint32_t value = LittleEndian32(magic);
        return value == FrameMagic || (value & SkippableMask) == SkippableMagic;
    }

    bool Restart() override {
        if (stream_ == nullptr)
            stream_ = ZSTD_createDStream();
        return stream_ != nullptr && !ZSTD_isError(ZSTD_initDStream(stream_));
    }

    TDecoded Decode(std::span<const std::uint8_t> bytes) override {
        ZSTD_inBuffer in{bytes.data(), bytes.size(), 0};
        while (in.pos < in.size) {
            ZSTD_outBuffer out{decoded_.data(), decoded_.size(), 0};
            const std::size_t status = ZSTD_decompressStream(stream_, &out, &in);
            if (ZSTD_isError(status))
                return {in.pos, TStep::tsFailed};
            // 0: the frame is decoded and flushed whole; its last byte was taken.
            if (status == 0)
                return {in.pos, TStep::tsEnded};
        }
        return {bytes.size(), TStep::tsMore};
    }

    ZSTD_DStream* stream_ = nullptr;
    std::array<std::uint8_t, 128 * 1024> decoded_{};
};

} // namespace

std::unique_ptr<TStreamReader> MakeZstdStreamReader() {
    return std::make_unique<TZstdStreamReader>();
}

} // namespace cofferly
