/*
 * Hashes a byte span already in memory in one call, keeping nothing between calls. Sha256Of passes
 * the full 64-byte blocks to Compress straight from the input, then builds the padded end in a
 * local buffer and passes that on too. Compress folds one block into the eight-word state, so
 * blocks must go in order, the padded ones last. Shifts put words together and take them apart
 * most significant byte first, so the host's byte order does not matter.
 */
#include "Sha256.h"

#include <algorithm>
#include <bit>

namespace cofferly {
namespace {

constexpr std::size_t BlockSize = 64;
constexpr std::size_t LengthSize = 8;

constexpr std::array<std::uint32_t, 64> RoundConstants{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> InitialState{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                    0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

using TState = std::array<std::uint32_t, 8>;

void Compress(TState& state, std::span<const std::uint8_t, BlockSize> block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t i = 0; i < 16; ++i)
        w[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
               std::uint32_t{block[4 * i + 2]} << 8 | block[4 * i + 3];
    // Runs upward because each word is made from the ones 16, 15, 7 and 2 places before it; the
    // unsigned sums wrap modulo 2^32, as SHA-256 requires.
    for (std::size_t i = 16; i < w.size(); ++i) {
        const std::uint32_t s0 =
            std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 =
            std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    TState v = state;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const std::uint32_t s1 = std::rotr(v[4], 6) ^ std::rotr(v[4], 11) ^ std::rotr(v[4], 25);
        const std::uint32_t choice = (v[4] & v[5]) ^ (~v[4] & v[6]);
        const std::uint32_t t1 = v[7] + s1 + choice + RoundConstants[i] + w[i];
        const std::uint32_t s0 = std::rotr(v[0], 2) ^ std::rotr(v[0], 13) ^ std::rotr(v[0], 22);
        const std::uint32_t majority = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
        // The right side is built whole from the old v before the assignment, so the words shift
        // down one place without overwriting each other.
        v = {t1 + s0 + majority, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
    }
    // Adding to the state from before the rounds chains this block to those before it.
    for (std::size_t i = 0; i < state.size(); ++i)
        state[i] += v[i];
}

} // namespace

TSha256Digest Sha256Of(std::span<const std::uint8_t> bytes) {
    TState state = InitialState;
    std::size_t at = 0;
    for (; bytes.size() - at >= BlockSize; at += BlockSize)
        Compress(state, bytes.subspan(at).first<BlockSize>());
    // The rest, the 0x80 that ends the message, zeros and the length in bits fill one or two
    // last blocks.
    std::array<std::uint8_t, 2 * BlockSize> tail{};
    // At most 63, since the loop took every full block; 0 for empty input, which still gets one
    // padded block.
    const std::size_t rest = bytes.size() - at;
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), tail.begin());
    tail[rest] = 0x80;
    // A rest of 55 bytes makes 55 + 1 + 8 = 64 and fits one block; 56 makes 65 and needs two.
    const std::size_t tailSize = rest + 1 + LengthSize <= BlockSize ? BlockSize : 2 * BlockSize;
    // Counts the whole message, not just the rest.
    const std::uint64_t bits = std::uint64_t{bytes.size()} * 8;
    // Lowest byte last: a 3-byte message puts 24 in tail[63].
    for (std::size_t i = 0; i < LengthSize; ++i)
        tail[tailSize - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    for (std::size_t block = 0; block < tailSize; block += BlockSize)
        Compress(state, std::span(tail).subspan(block).first<BlockSize>());
    TSha256Digest digest{};
    for (std::size_t i = 0; i < state.size(); ++i)
        for (std::size_t byte = 0; byte < 4; ++byte)
            digest[4 * i + byte] = static_cast<std::uint8_t>(state[i] >> (24 - 8 * byte));
    return digest;
}

} // namespace cofferly
