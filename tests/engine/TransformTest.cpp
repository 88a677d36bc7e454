/*
 * Checks LockBlock and UnlockBlock on single blocks of 4096 bytes, without files or jobs. The byte
 * at position p uses key index (p + 1) mod 256 and offset (p + 1) mod 11: locking takes the
 * exclusive or with the key byte and then adds the offset modulo 256, unlocking subtracts the
 * offset first and then takes the exclusive or. Expected values come from the byte formulas in the
 * support code or from numbers written out here. The helpers return their output block by value,
 * so that tests can nest locking and unlocking.
 */
#include "engine/Transform.h"

#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace cofferly {
namespace {

using namespace test;

// The key string built straight from its definition, K[i] = L[i mod m], so that these tests
// depend on the transform alone.
TKeyString KeyOf(std::string_view lockString) {
    // The lock string must not be empty, as its length is the divisor. For "Secret7", K[7] is 'S'
    // again and K[255] is L[3], 'r'.
    TKeyString key{};
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(lockString[i % lockString.size()]);
    return key;
}

// A lock string whose key string holds K[i] = i, so that a locked zero byte shows the key index.
std::string IdentityLockString() {
    // The first character is a zero byte, so the string is good only together with its stored
    // length and must not pass through a C string.
    std::string lockString(256, '\0');
    for (std::size_t i = 0; i < lockString.size(); ++i)
        lockString[i] = static_cast<char>(i);
    return lockString;
}

// Takes at most one block of bytes, as the copy is not bounded by the block; a shorter vector
// leaves the rest zero.
TBlock BlockOf(const std::vector<std::uint8_t>& bytes) {
    TBlock block{};
    std::copy(bytes.begin(), bytes.end(), block.begin());
    return block;
}

TBlock Locked(std::string_view lockString, const TBlock& input) {
    TBlock output{};
    LockBlock(KeyOf(lockString), input, output);
    return output;
}

TBlock Unlocked(std::string_view lockString, const TBlock& input) {
    TBlock output{};
    UnlockBlock(KeyOf(lockString), input, output);
    return output;
}

// The lengths are 7, 1, 8, 256 and 304: one that does not divide 256, two that do, one that fills
// the key string exactly, and one whose "tail" lies beyond the 256 characters that reach it.
const std::string LockStrings[] = {"Secret7", "Q", "abcdefgh", IdentityLockString(),
                                   std::string(300, 'z') + "tail"};

TEST(Transform, LockAndUnlock_FollowTheirFormulas_ForEveryByteValueAtEveryPosition) {
    for (const std::string& lockString : LockStrings) {
        SCOPED_TRACE(lockString.size());
        // Each shift moves the ramp of byte values on by one, so over 256 shifts every position
        // meets every value; at position 10 a shift of 250 gives 260, which the cast wraps to 4.
        for (int shift = 0; shift < 256; ++shift) {
            TBlock input{};
            for (std::size_t p = 0; p < input.size(); ++p)
                input[p] = static_cast<std::uint8_t>(p + static_cast<std::size_t>(shift));
            const TBlock locked = Locked(lockString, input);
            const TBlock unlocked = Unlocked(lockString, input);
            for (std::size_t p = 0; p < input.size(); ++p) {
                ASSERT_EQ(locked[p], LockedByte(input[p], lockString, p)) << "lock at " << p;
                ASSERT_EQ(unlocked[p], UnlockedByte(input[p], lockString, p)) << "unlock at " << p;
            }
        }
    }
}

struct TPositionRow {
    std::size_t Position;
    std::size_t KeyIndex;
    unsigned Offset;
};

// The telling positions of a block, each with the key string index and the offset it must use.
const TPositionRow TellingPositions[] = {
    {0, 1, 1},   {9, 10, 10}, {10, 11, 0},    {11, 12, 1},  {254, 255, 2},
    {255, 0, 3}, {256, 1, 4}, {4091, 252, 0}, {4095, 0, 4},
};

TEST(Transform, TellingPositions_UseTheirKeyIndexAndOffset) {
    const TBlock zeros{};
    // With a key of zeros the exclusive or changes nothing, so a locked zero byte is the offset
    // itself. The identity key adds the key index to that: position 254 gives 255 + 2 = 257, which
    // wraps to 1.
    const TBlock offsets = Locked(std::string(1, '\0'), zeros);
    const TBlock indexPlusOffset = Locked(IdentityLockString(), zeros);
    for (const TPositionRow& row : TellingPositions) {
        SCOPED_TRACE(row.Position);
        EXPECT_EQ(offsets[row.Position], row.Offset);
        EXPECT_EQ(indexPlusOffset[row.Position], (row.KeyIndex + row.Offset) % 256);
    }
}

TEST(Transform, TellingPositions_LockAndUnlockEveryByteValue_WrappingWithin8Bits) {
    const std::string lockString = IdentityLockString();
    for (int value = 0; value < 256; ++value) {
        TBlock input{};
        input.fill(static_cast<std::uint8_t>(value));
        const TBlock locked = Locked(lockString, input);
        const TBlock unlocked = Unlocked(lockString, input);
        for (const TPositionRow& row : TellingPositions) {
            SCOPED_TRACE(::testing::Message() << "value " << value << " at " << row.Position);
            EXPECT_EQ(locked[row.Position],
                      ((static_cast<unsigned>(value) ^ row.KeyIndex) + row.Offset) % 256);
            // Adding 256 first keeps the difference from falling below zero. Value 1 at position 9
            // gives 1 + 256 - 10 = 247, and the exclusive or with key index 10 makes 253.
            EXPECT_EQ(unlocked[row.Position],
                      ((static_cast<unsigned>(value) + 256 - row.Offset) % 256) ^ row.KeyIndex);
        }
    }
}

TEST(Transform, ExclusiveOrOf255AtOffset10_LocksTo9AndUnlocksBack) {
    const std::string lockString = "Secret7";
    const std::size_t p = 9;
    ASSERT_EQ(OffsetAt(p), 10);
    TBlock input{};
    // The key byte cancels itself out, leaving 255 before the offset is added. Position 9 uses key
    // index 10, which is 'r' (114), so the input byte is 141; locking gives 255 + 10 = 265, which
    // wraps to 9.
    input[p] = static_cast<std::uint8_t>(255 ^ KeyByteAt(lockString, p));

    const TBlock locked = Locked(lockString, input);
    EXPECT_EQ(locked[p], 9);
    EXPECT_EQ(Unlocked(lockString, locked)[p], input[p]);
}

TEST(Transform, Offsets_Run1To10Then0_372TimesThen1To4) {
    const TBlock offsets = Locked(std::string(1, '\0'), TBlock{});
    std::vector<std::uint8_t> expected;
    // 372 rounds of 11 offsets cover 4092 positions, and the four that follow complete the block
    // of 4096.
    for (int round = 0; round < 372; ++round)
        for (std::uint8_t offset : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0})
            expected.push_back(offset);
    for (std::uint8_t offset : {1, 2, 3, 4})
        expected.push_back(offset);

    EXPECT_EQ(std::vector<std::uint8_t>(offsets.begin(), offsets.end()), expected);
}

TEST(Transform, PositionsWhoseNumberIsAMultipleOf11_GiveThePlainExclusiveOr) {
    const std::string lockString = "Secret7";
    const TBlock input = BlockOf(SampleBytes(4096, 5));
    const TBlock locked = Locked(lockString, input);
    int positions = 0;
    // Counted from 1, these are positions 11, 22 and so on up to 4092, where the offset is 0. The
    // count afterwards proves that the loop went through all 372 of them.
    for (std::size_t p = 10; p < input.size(); p += 11, ++positions)
        EXPECT_EQ(locked[p], input[p] ^ KeyByteAt(lockString, p)) << "at " << p;
    EXPECT_EQ(positions, 372);
}

TEST(Transform, EqualBytes2816PositionsApart_LockAlike) {
    const std::string lockString = "Secret7";
    TBlock input = BlockOf(SampleBytes(4096, 9));
    // 2816 is 11 times 256, the first distance at which key index and offset both repeat. Only
    // 4096 - 2816 = 1280 positions have a partner that far on.
    for (std::size_t p = 0; p < 1280; ++p)
        input[p + 2816] = input[p];
    const TBlock locked = Locked(lockString, input);
    for (std::size_t p = 0; p < 1280; ++p)
        EXPECT_EQ(locked[p + 2816], locked[p]) << "at " << p;
}

TEST(Transform, LockThenUnlockAndUnlockThenLock_GiveTheBlockBack) {
    for (const std::string& lockString : LockStrings) {
        SCOPED_TRACE(lockString.size());
        for (int shift = 0; shift < 256; ++shift) {
            TBlock input{};
            // Since 3 is odd, any 256 neighbouring positions still hold every byte value once, but
            // in another order than the plain ramp.
            for (std::size_t p = 0; p < input.size(); ++p)
                input[p] = static_cast<std::uint8_t>(p * 3 + static_cast<std::size_t>(shift));
            ASSERT_EQ(Unlocked(lockString, Locked(lockString, input)), input) << shift;
            ASSERT_EQ(Locked(lockString, Unlocked(lockString, input)), input) << shift;
        }
    }
}

TEST(Transform, LeavesItsInputBlockUnchanged) {
    const TKeyString key = KeyOf("Secret7");
    const TBlock original = BlockOf(SampleBytes(4096, 3));
    TBlock input = original;
    TBlock output{};
    LockBlock(key, input, output);
    EXPECT_EQ(input, original);
    UnlockBlock(key, input, output);
    EXPECT_EQ(input, original);
}

// Changed counts from 0 and must be less than Length.
struct TChangeRow {
    std::size_t Length;
    std::size_t Changed;
};

void PrintTo(const TChangeRow& row, std::ostream* os) {
    *os << "length " << row.Length << ", character " << row.Changed;
}

class ChangedLockCharacter : public ::testing::TestWithParam<TChangeRow> {};

// Locks the same input with two strings that differ in one character, then predicts for each
// position whether the output may differ. The test fails both when a byte that should change stays
// and when any other byte changes.
TEST_P(ChangedLockCharacter, ChangesExactlyTheLockedBytesWhoseKeyByteItGives) {
    const TChangeRow row = GetParam();
    std::string lockString;
    for (std::size_t i = 0; i < row.Length; ++i)
        lockString += static_cast<char>('A' + i % 26);
    std::string changed = lockString;
    // The string is made of the letters A to Z, so '#' differs from whatever stood there.
    changed[row.Changed] = '#';
    const TBlock input = BlockOf(SampleBytes(4096, 11));

    const TBlock before = Locked(lockString, input);
    const TBlock after = Locked(changed, input);
    for (std::size_t p = 0; p < input.size(); ++p) {
        // With length 7 and character 6, key indexes 6, 13, 20 and so on are affected, which are
        // positions 5, 12 and 19. The key string starts over after 256 bytes, so position 261 has
        // key index 6 again.
        const std::size_t keyIndex = (p + 1) % 256;
        // Only the first 256 characters are repeated into the key string.
        const bool fromChanged =
            row.Length <= 256 ? keyIndex % row.Length == row.Changed : keyIndex == row.Changed;
        // Different key bytes cannot give the same result here: the exclusive or keeps them apart,
        // and both sides add the same offset.
        EXPECT_EQ(before[p] != after[p], fromChanged) << "at " << p;
    }
}

// Characters 256 and 299 of a 300-character string lie beyond the key string, so no byte may
// change there. Character 17 of the same string affects 16 positions: 16, 272 and so on in steps
// of 256.
INSTANTIATE_TEST_SUITE_P(Transform, ChangedLockCharacter,
                         ::testing::Values(TChangeRow{5, 0}, TChangeRow{7, 6}, TChangeRow{100, 42},
                                           TChangeRow{300, 256}, TChangeRow{300, 299},
                                           TChangeRow{300, 17}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, hence forms such as "Length300At17".
                             return "Length" + std::to_string(info.param.Length) + "At" +
                                    std::to_string(info.param.Changed);
                         });

} // namespace
} // namespace cofferly
