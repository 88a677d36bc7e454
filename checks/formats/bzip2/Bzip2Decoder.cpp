#include "Bzip2Decoder.h"

#include "checks/OutputBytes.h"

#include <array>
#include <bzlib.h>

namespace cofferly {
namespace {

constexpr std::size_t ReadPiece = 64 * 1024;

class TBzStream {
public:
    TBzStream() { ok_ = BZ2_bzDecompressInit(&stream_, 0, 0) == BZ_OK; }
    TBzStream(const TBzStream&) = delete;
    TBzStream& operator=(const TBzStream&) = delete;
    ~TBzStream() {
        if (ok_)
            BZ2_bzDecompressEnd(&stream_);
    }

    bool Ok() const { return ok_; }
    bz_stream& operator*() { return stream_; }

private:
    bz_stream stream_{};
    bool ok_ = false;
};

std::int64_t Decoded(const bz_stream& stream) {
    return static_cast<std::int64_t>(std::uint64_t{stream.total_out_hi32} << 32 |
                                     stream.total_out_lo32);
}

} // namespace

bool Bzip2Decoding() {
    return true;
}

TBzip2Stream DecodeBzip2Stream(TFinishedOutput& output, std::int64_t offset, std::int64_t limit) {
    TBzStream holder;
    if (!holder.Ok())
        return {};
    bz_stream& stream = *holder;
    std::array<char, ReadPiece> decoded{};
    while (Decoded(stream) < limit) {
        std::vector<std::uint8_t> piece = BytesAt(output, offset, ReadPiece);
        stream.next_in = reinterpret_cast<char*>(piece.data());
        stream.avail_in = static_cast<unsigned>(piece.size());
        // Decoded bytes still held back come out once the room for them is free, input or not.
        do {
            stream.next_out = decoded.data();
            stream.avail_out = static_cast<unsigned>(decoded.size());
            const int status = BZ2_bzDecompress(&stream);
            if (status == BZ_STREAM_END)
                return {dvWhole, offset + static_cast<std::int64_t>(piece.size() - stream.avail_in),
                        Decoded(stream)};
            if (status == BZ_MEM_ERROR)
                return {};
            if (status != BZ_OK)
                return {.Verdict = dvBroken};
        } while ((stream.avail_in > 0 || stream.avail_out == 0) && Decoded(stream) < limit);
        if (piece.empty())
            return {.Verdict = dvBroken};
        offset += static_cast<std::int64_t>(piece.size() - stream.avail_in);
    }
    return {.Verdict = dvWhole, .Decoded = Decoded(stream)};
}

} // namespace cofferly
