/*
 * Locks and unlocks test data a byte at a time. Locking xors in a key byte and then adds a
 * position offset; unlocking takes those two steps back in reverse order. The whole-buffer
 * functions walk a running offset, reduce it to a position within its block and hand that to the
 * per-byte functions, so key and offset start afresh with each block.
 */
#include "BagFormula.h"

namespace cofferly::test {
namespace {

constexpr std::size_t FormatBlockSize = 4096;

// Rounds up: 4096 bytes give 1 block, 4097 give (4097 + 4095) / 4096 = 2.
std::size_t BagBlocks(std::size_t sourceSize) {
    return sourceSize == 0 ? 1 : (sourceSize + FormatBlockSize - 1) / FormatBlockSize;
}

} // namespace

std::uint8_t KeyByteAt(std::string_view lockBytes, std::size_t p) {
    // lockBytes must not be empty, as its size is a divisor.
    return static_cast<std::uint8_t>(lockBytes[((p + 1) % 256) % lockBytes.size()]);
}

std::uint8_t OffsetAt(std::size_t p) {
    return static_cast<std::uint8_t>((p + 1) % 11);
}

std::uint8_t LockedByte(std::uint8_t source, std::string_view lockBytes, std::size_t p) {
    return static_cast<std::uint8_t>(((source ^ KeyByteAt(lockBytes, p)) + OffsetAt(p)) & 255);
}

std::uint8_t UnlockedByte(std::uint8_t locked, std::string_view lockBytes, std::size_t p) {
    // The difference can be negative before the mask: 3 - 10 = -7 becomes 249.
    return static_cast<std::uint8_t>(((locked - OffsetAt(p)) & 255) ^ KeyByteAt(lockBytes, p));
}

TBytes ExpectedBag(const TBytes& source, std::string_view lockBytes) {
    TBytes bag(BagBlocks(source.size()) * FormatBlockSize);
    for (std::size_t offset = 0; offset < bag.size(); ++offset) {
        const std::size_t p = offset % FormatBlockSize;
        bag[offset] =
            offset < source.size() ? LockedByte(source[offset], lockBytes, p) : OffsetAt(p);
    }
    return bag;
}

TBytes ExpectedUnlocked(const TBytes& source, std::string_view lockBytes) {
    TBytes unlocked(source);
    unlocked.resize(BagBlocks(source.size()) * FormatBlockSize);
    for (std::size_t offset = source.size(); offset < unlocked.size(); ++offset)
        unlocked[offset] = KeyByteAt(lockBytes, offset % FormatBlockSize);
    return unlocked;
}

TBytes UnlockedWith(const TBytes& bag, std::string_view lockBytes) {
    TBytes unlocked(bag.size());
    for (std::size_t offset = 0; offset < bag.size(); ++offset)
        unlocked[offset] = UnlockedByte(bag[offset], lockBytes, offset % FormatBlockSize);
    return unlocked;
}

} // namespace cofferly::test
