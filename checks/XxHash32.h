#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace cofferly {

// XXH32, the 32-bit xxHash that LZ4 frames hold for their header, blocks and content, computed
// over bytes given in pieces of any size.
class TXxHash32 {
public:
    explicit TXxHash32(std::uint32_t seed = 0);

    void Update(std::span<const std::uint8_t> bytes);
    // The hash of every byte given so far.
    std::uint32_t Digest() const;

private:
    void Stripe(std::span<const std::uint8_t, 16> stripe);

    std::uint32_t seed_;
    std::array<std::uint32_t, 4> lanes_;
    std::array<std::uint8_t, 16> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t length_ = 0;
};

// The XXH32 of bytes already read.
std::uint32_t XxHash32Of(std::span<const std::uint8_t> bytes, std::uint32_t seed = 0);

} // namespace cofferly
