#include "Transform.h"

#include <cstring>

namespace cofferly {
namespace {

constexpr std::array<std::uint8_t, BlockSize> MakeOffsets() {
    std::array<std::uint8_t, BlockSize> offsets{};
    for (std::size_t p = 0; p < BlockSize; ++p)
        offsets[p] = static_cast<std::uint8_t>((p + 1) % OffsetModulus);
    return offsets;
}

constexpr std::array<std::uint8_t, BlockSize> Offsets = MakeOffsets();

// The key bytes of one 256-position stretch, in position order: K[1] .. K[255], K[0].
// Every stretch of a block uses the same bytes, so the per-position key table is this, 16 times.
using TKeyStretch = std::array<std::uint8_t, KeyLength>;

TKeyStretch RotateKey(const TKeyString& keyString) {
    TKeyStretch stretch;
    std::memcpy(stretch.data(), keyString.data() + 1, KeyLength - 1);
    stretch[KeyLength - 1] = keyString[0];
    return stretch;
}

// Restrict-qualified parameters and a constant trip count let g++ vectorise this loop at -O2
// without a run-time alias check; the caller's blocks are always distinct.
template <typename ByteOp>
inline void TransformStretch(const std::uint8_t* __restrict in, const std::uint8_t* __restrict key,
                             const std::uint8_t* __restrict offsets, std::uint8_t* __restrict out,
                             ByteOp op) {
    for (std::size_t j = 0; j < KeyLength; ++j)
        out[j] = op(in[j], key[j], offsets[j]);
}

template <typename ByteOp>
void TransformBlock(const TKeyString& keyString, TConstBlockSpan input, TBlockSpan output,
                    ByteOp op) {
    const TKeyStretch key = RotateKey(keyString);
    for (std::size_t base = 0; base < BlockSize; base += KeyLength)
        TransformStretch(input.data() + base, key.data(), Offsets.data() + base,
                         output.data() + base, op);
}

} // namespace

// On x86-64 Linux each transform is built twice, for AVX2 and for any x86-64, and the loader picks
// one for the processor it runs on. Elsewhere (ARM, Windows executables, which have no loader
// that picks) the one portable loop serves, vectorised for the target's baseline.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define COFFERLY_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define COFFERLY_VECTOR_CLONES
#endif

COFFERLY_VECTOR_CLONES
void LockBlock(const TKeyString& keyString, TConstBlockSpan input, TBlockSpan output) {
    TransformBlock(keyString, input, output, [](std::uint8_t in, std::uint8_t k, std::uint8_t c) {
        return static_cast<std::uint8_t>((in ^ k) + c);
    });
}

COFFERLY_VECTOR_CLONES
void UnlockBlock(const TKeyString& keyString, TConstBlockSpan input, TBlockSpan output) {
    TransformBlock(keyString, input, output, [](std::uint8_t in, std::uint8_t k, std::uint8_t c) {
        return static_cast<std::uint8_t>((in - c) ^ k);
    });
}

} // namespace cofferly
