/*
 * Works out whole bags and their unlocked form one byte at a time. ExpectedBag and
 * ExpectedUnlocked walk by file offset, reduce it to a position p within the block and build on
 * the per-byte functions, so key and offset start over at each block.
 */
#include "BagFormula.h"

namespace cofferly {
namespace {

constexpr std::size_t FormatBlockSize = 4096;

// Sizes 0, 1 and 4096 give 1 block, 4097 gives 2.
std::size_t BagBlocks(std::size_t sourceSize) {
    return sourceSize == 0 ? 1 : (sourceSize + FormatBlockSize - 1) / FormatBlockSize;
}

} // namespace

// lockString must not be empty. With secret1, p = 254 gives index 255 mod 7 = 3, and p = 255
// starts over at index 0.
std::uint8_t KeyByteAt(std::string_view lockString, std::size_t p) {
    return static_cast<std::uint8_t>(lockString[((p + 1) % 256) % lockString.size()]);
}

std::uint8_t OffsetAt(std::size_t p) {
    return static_cast<std::uint8_t>((p + 1) % 11);
}

std::uint8_t LockedByte(std::uint8_t source, std::string_view lockString, std::size_t p) {
    return static_cast<std::uint8_t>(((source ^ KeyByteAt(lockString, p)) + OffsetAt(p)) & 255);
}

// The difference can be negative before the mask: 3 - 10 = -7 becomes 249.
std::uint8_t UnlockedByte(std::uint8_t locked, std::string_view lockString, std::size_t p) {
    return static_cast<std::uint8_t>(((locked - OffsetAt(p)) & 255) ^ KeyByteAt(lockString, p));
}

std::vector<std::uint8_t> ExpectedBag(const std::vector<std::uint8_t>& source,
                                      std::string_view lockString) {
    std::vector<std::uint8_t> bag(BagBlocks(source.size()) * FormatBlockSize);
    for (std::size_t offset = 0; offset < bag.size(); ++offset) {
        const std::size_t p = offset % FormatBlockSize;
        // For 5000 source bytes the first fill byte has p = 904 and is 905 mod 11 = 3.
        bag[offset] =
            offset < source.size() ? LockedByte(source[offset], lockString, p) : OffsetAt(p);
    }
    return bag;
}

std::vector<std::uint8_t> ExpectedUnlocked(const std::vector<std::uint8_t>& source,
                                           std::string_view lockString) {
    std::vector<std::uint8_t> unlocked(source);
    unlocked.resize(BagBlocks(source.size()) * FormatBlockSize);
    for (std::size_t offset = source.size(); offset < unlocked.size(); ++offset)
        unlocked[offset] = KeyByteAt(lockString, offset % FormatBlockSize);
    return unlocked;
}

std::vector<std::uint8_t> SampleBytes(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> bytes(size);
    std::uint32_t state = seed;
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // Takes the top byte, since the low bits of such a generator repeat after few steps.
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

} // namespace cofferly
