/*
 * Computes XXH32 over input that comes in pieces. Update feeds whole stripes of 16 bytes to the
 * four lanes and keeps the rest in pending_ for the next call. Digest mixes lanes, length and rest
 * in local variables, so more bytes may follow it. The arithmetic relies on unsigned wrapping
 * modulo 2^32.
 */
#include "XxHash32.h"

#include "ByteOrder.h"

#include <algorithm>
#include <bit>

namespace cofferly {
namespace {

constexpr std::uint32_t Prime1 = 2654435761U;
constexpr std::uint32_t Prime2 = 2246822519U;
constexpr std::uint32_t Prime3 = 3266489917U;
constexpr std::uint32_t Prime4 = 668265263U;
constexpr std::uint32_t Prime5 = 374761393U;
constexpr std::size_t StripeSize = 16;

std::uint32_t Round(std::uint32_t lane, std::uint32_t input) {
    return std::rotl(lane + input * Prime2, 13) * Prime1;
}

} // namespace

TXxHash32::TXxHash32(std::uint32_t seed)
    : seed_(seed), lanes_{seed + Prime1 + Prime2, seed + Prime2, seed, seed - Prime1} {}

void TXxHash32::Stripe(std::span<const std::uint8_t, 16> stripe) {
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane)
        lanes_[lane] = Round(lanes_[lane], LittleEndian32(stripe.subspan(lane * 4)));
}

void TXxHash32::Update(std::span<const std::uint8_t> bytes) {
    length_ += bytes.size();
    // With 10 bytes pending, 20 new ones give 6 to complete a stripe, and the other 14 become
    // pending.
    if (pendingSize_ > 0) {
        const std::size_t taken = std::min(StripeSize - pendingSize_, bytes.size());
        std::copy_n(bytes.begin(), taken,
                    pending_.begin() + static_cast<std::ptrdiff_t>(pendingSize_));
        pendingSize_ += taken;
        bytes = bytes.subspan(taken);
        // Going on from here would set pendingSize_ to 0 below and lose the bytes held.
        if (pendingSize_ < StripeSize)
            return;
        Stripe(pending_);
        pendingSize_ = 0;
    }
    for (; bytes.size() >= StripeSize; bytes = bytes.subspan(StripeSize))
        Stripe(bytes.first<StripeSize>());
    std::copy(bytes.begin(), bytes.end(), pending_.begin());
    pendingSize_ = bytes.size();
}

std::uint32_t TXxHash32::Digest() const {
    // Below 16 bytes no stripe has reached the lanes, so the hash starts from the seed alone.
    std::uint32_t hash = length_ >= StripeSize
                             ? std::rotl(lanes_[0], 1) + std::rotl(lanes_[1], 7) +
                                   std::rotl(lanes_[2], 12) + std::rotl(lanes_[3], 18)
                             : seed_ + Prime5;
    hash += static_cast<std::uint32_t>(length_);
    auto rest = std::span(pending_).first(pendingSize_);
    // A rest of 7 bytes goes in as one word of four and then three single bytes.
    for (; rest.size() >= 4; rest = rest.subspan(4))
        hash = std::rotl(hash + LittleEndian32(rest) * Prime3, 17) * Prime4;
    for (const std::uint8_t byte : rest)
        hash = std::rotl(hash + byte * Prime5, 11) * Prime1;
    hash ^= hash >> 15;
    hash *= Prime2;
    hash ^= hash >> 13;
    hash *= Prime3;
    hash ^= hash >> 16;
    return hash;
}

std::uint32_t XxHash32Of(std::span<const std::uint8_t> bytes, std::uint32_t seed) {
    TXxHash32 hash(seed);
    hash.Update(bytes);
    return hash.Digest();
}

} // namespace cofferly
