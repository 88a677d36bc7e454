#pragma once

#include <cstdint>

namespace cofferly {

// The codes of a GIF image's LZW data followed through the table they build, without the pixels:
// a code may name only an entry made so far (or the one the previous code is making). Codes after
// the end-of-information code are ignored, as decoders do.
class TLzwCodes {
public:
    explicit TLzwCodes(int minimumCodeSize);

    // Takes the next byte of data; false when it ends a code beyond the table, after which the
    // codes are followed on as if that one were in it.
    bool Take(std::uint8_t byte);

private:
    bool Code(std::uint32_t code);

    int minimumCodeSize_;
    std::uint32_t clear_;
    std::uint32_t next_;
    int codeSize_;
    bool hasPrevious_ = false;
    bool ended_ = false;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
};

} // namespace cofferly
