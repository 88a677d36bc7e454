/*
 * Stretches a lock string into the key, lays the key out over a block, and finds from such a block
 * how soon the key repeats.
 */
#include "Keys.h"

#include <algorithm>
#include <stdexcept>

namespace cofferly {

TKeyString MakeKeyString(std::string_view lockString) {
    if (lockString.empty())
        throw std::invalid_argument("The lock string is empty");
    TKeyString key{};
    for (std::size_t i = 0; i < KeyLength; ++i)
        key[i] = static_cast<std::uint8_t>(lockString[i % lockString.size()]);
    return key;
}

TKeyBlock MakeKeyBlock(const TKeyString& keyString) {
    TKeyBlock block{};
    // Position 0 takes K[1], position 254 takes K[255] and position 255 wraps to K[0].
    for (std::size_t p = 0; p < BlockSize; ++p)
        block[p] = keyString[(p + 1) % KeyLength];
    return block;
}

std::size_t KeyPeriod(const TKeyBlock& keyBlock) {
    // The key block starts at K[1]; K[0] stands at position KeyLength - 1.
    TKeyString key;
    for (std::size_t i = 0; i < KeyLength; ++i)
        key[i] = keyBlock[(i + KeyLength - 1) % KeyLength];
    // Tries the shortest shift first and compares only the overlap, so a period need not divide
    // 256: "abc" gives 3, "abab" gives 2.
    for (std::size_t period = 1; period < KeyLength; ++period)
        if (std::equal(key.begin() + static_cast<std::ptrdiff_t>(period), key.end(), key.begin()))
            return period;
    return KeyLength;
}

} // namespace cofferly
