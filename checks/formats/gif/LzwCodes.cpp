#include "LzwCodes.h"

namespace cofferly {
namespace {

constexpr int MaxCodeSize = 12;
constexpr std::uint32_t TableSize = 1u << MaxCodeSize;

} // namespace

TLzwCodes::TLzwCodes(int minimumCodeSize)
    : minimumCodeSize_(minimumCodeSize), clear_(1u << minimumCodeSize), next_(clear_ + 2),
      codeSize_(minimumCodeSize + 1) {}

bool TLzwCodes::Take(std::uint8_t byte) {
    if (ended_)
        return true;
    bits_ |= std::uint32_t{byte} << bitCount_;
    bitCount_ += 8;
    while (!ended_ && bitCount_ >= codeSize_) {
        const std::uint32_t code = bits_ & ((1u << codeSize_) - 1);
        bits_ >>= codeSize_;
        bitCount_ -= codeSize_;
        if (!Code(code))
            return false;
    }
    return true;
}

bool TLzwCodes::Code(std::uint32_t code) {
    if (code == clear_) {
        codeSize_ = minimumCodeSize_ + 1;
        next_ = clear_ + 2;
        hasPrevious_ = false;
        return true;
    }
    if (code == clear_ + 1) {
        ended_ = true;
        return true;
    }
    if (code > next_ || (code == next_ && !hasPrevious_))
        return false;
    if (hasPrevious_ && next_ < TableSize)
        ++next_;
    hasPrevious_ = true;
    if (next_ == 1u << codeSize_ && codeSize_ < MaxCodeSize)
        ++codeSize_;
    return true;
}

} // namespace cofferly
