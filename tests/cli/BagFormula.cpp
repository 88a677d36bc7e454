/*
 * Computes, byte by byte and with plain arithmetic, the bag and the unlocked file that a test
 * should expect for a source and its lock bytes.
 */
#include "BagFormula.h"

#include <algorithm>

namespace cofferly::test {
namespace {

constexpr std::size_t Block = 4096;

// Rounds up to whole blocks, one at least: 5000 bytes give 8192, and an empty source gives 4096.
std::size_t BagSize(std::size_t sourceSize) {
    return std::max<std::size_t>(1, (sourceSize + Block - 1) / Block) * Block;
}

// The index runs from 1 and wraps at 256: offset 0 takes j = 1, offset 255 takes j = 0. lockBytes
// must not be empty.
std::uint8_t KeyByte(std::string_view lockBytes, std::size_t offsetInFile) {
    const std::size_t j = (offsetInFile % Block + 1) % 256;
    return static_cast<std::uint8_t>(lockBytes[j % lockBytes.size()]);
}

} // namespace

TBytes ExpectedBag(const TBytes& source, std::string_view lockBytes) {
    TBytes bag(BagSize(source.size()));
    for (std::size_t i = 0; i < bag.size(); ++i) {
        const std::uint8_t k = KeyByte(lockBytes, i);
        // Padding is the key byte itself, so it XORs to zero and the bag holds just the offset, 0
        // to 10.
        const std::uint8_t plain = i < source.size() ? source[i] : k;
        const unsigned offset = (i % Block + 1) % 11;
        bag[i] = static_cast<std::uint8_t>(((plain ^ k) + offset) & 255);
    }
    return bag;
}

TBytes ExpectedUnlocked(const TBytes& source, std::string_view lockBytes) {
    TBytes unlocked(BagSize(source.size()));
    for (std::size_t i = 0; i < unlocked.size(); ++i)
        unlocked[i] = i < source.size() ? source[i] : KeyByte(lockBytes, i);
    return unlocked;
}

} // namespace cofferly::test
