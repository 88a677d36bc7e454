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
    bool inTable = true;
    while (!ended_ && bitCount_ >= codeSize_) {
        const std::uint32_t code = bits_ & ((1u << codeSize_) - 1);
        bits_ >>= codeSize_;
        bitCount_ -= codeSize_;
        inTable = Code(code) && inTable;
    }
    return inTable;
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
    // A code beyond the table still makes its entry, as a decoder that passes over it does, so
    // that the codes after it keep their size.
    const bool inTable = code < next_ || (code == next_ && hasPrevious_);
    if (hasPrevious_ && next_ < TableSize)
        ++next_;
    hasPrevious_ = true;
    if (next_ == 1u << codeSize_ && codeSize_ < MaxCodeSize)
        ++codeSize_;
    return inTable;
}

} // namespace cofferly
