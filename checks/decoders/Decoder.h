#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace cofferly {

// How a Decode call ended.
enum class TDecodeStatus {
    dsMore,     // the input is taken and its decoded bytes given out, or the limit was reached
    dsEnded,    // the stream ended: Taken stops behind its last byte
    dsBroken,   // the data does not decode, or a check value differs
    dsUnjudged, // the decoder cannot go on for want of memory: over DecoderMemoryLimit, or none
};
using enum TDecodeStatus;

struct TDecodeStep {
    // How many input bytes the decoder took.
    std::size_t Taken = 0;
    TDecodeStatus Status = dsMore;
};

// How far a Decode call may go besides its input's end, and who sees the decoded bytes.
struct TDecodeTarget {
    // The call stops once Decoded() reaches this, though input is left.
    std::int64_t Limit = std::numeric_limits<std::int64_t>::max();
    // Given each stretch of decoded bytes in order; without it they are only counted.
    std::function<void(std::span<const std::uint8_t>)> Sink = nullptr;
};

// One compression library's decoder, fed a stream's bytes in pieces of any size. Both the format
// readers, which read a finished file, and the stream readers, which see an unlocked stream pass,
// drive one; the loop that calls the library and the count of decoded bytes live here, the
// library's own calls in a class per library (Zlib.h, Liblzma.h, Libzstd.h, Libbz2.h).
class TDecoder {
public:
    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;
    virtual ~TDecoder() = default;

    // Readies the decoder for a new stream, with nothing decoded; false when it cannot be.
    bool Start();
    // Decodes from input until it is taken and what it decodes to is given out, the stream ends,
    // its data fails, or the target's limit is reached.
    TDecodeStep Decode(std::span<const std::uint8_t> input, const TDecodeTarget& target = {});
    // The same for input that nothing follows, for a decoder that cannot tell its end from the
    // data alone (xz streams followed by stream padding).
    TDecodeStep DecodeLast(std::span<const std::uint8_t> input, const TDecodeTarget& target = {});
    // The bytes decoded since Start.
    std::int64_t Decoded() const { return decoded_; }

protected:
    // What one call of the library did: input taken, output given, and how it stands.
    struct TCall {
        std::size_t Taken;
        std::size_t Given;
        TDecodeStatus Status;
    };

    explicit TDecoder(std::size_t outputSize);

    // Readies the library for a new stream; false when it cannot be.
    virtual bool Restart() = 0;
    // Calls the library once, with last telling that no input follows this.
    virtual TCall Call(std::span<const std::uint8_t> input, std::span<std::uint8_t> output,
                       bool last) = 0;

private:
    TDecodeStep Run(std::span<const std::uint8_t> input, const TDecodeTarget& target, bool last);

    std::vector<std::uint8_t> output_;
    std::int64_t decoded_ = 0;
};

} // namespace cofferly
