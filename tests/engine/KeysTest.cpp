/*
 * Pins down how a lock string becomes key material. MakeKeyString repeats the lock string until
 * 256 bytes are filled, cutting the last copy, and MakeKeyBlock makes 4096 bytes of that by
 * rotating it left by one and repeating it. The tests state these rules in several ways: as joined
 * copies, as index formulas, and as pairs of lock strings that must or must not give the same key.
 */
#include "engine/Keys.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace cofferly {
namespace {

// Lock string bytes that differ at each of the first 256 characters, so that every key position
// shows which character it came from.
std::string DistinctLockString(std::size_t length) {
    // Stepping by 7, which is odd, visits all 256 byte values before one repeats: index 36 gives
    // 255, 37 gives 6, and 256 gives 3 again, like index 0. A zero byte occurs among them, so the
    // string's length counts, not a terminator.
    std::string lockString(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        lockString[i] = static_cast<char>((i * 7 + 3) % 256);
    return lockString;
}

template <std::size_t N> std::string AsString(const std::array<std::uint8_t, N>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct TLengthRow {
    std::size_t Length;
    // This is 256 / Length, and CutLength is 256 % Length: length 100 gives 2 and 56, length 300
    // gives 0 and 256.
    std::size_t WholeCopies;
    std::size_t CutLength;
};

void PrintTo(const TLengthRow& row, std::ostream* os) {
    *os << "length " << row.Length;
}

class KeyStringOfLength : public ::testing::TestWithParam<TLengthRow> {};

TEST_P(KeyStringOfLength, IsWholeCopiesOfTheLockStringFollowedByACutCopy) {
    const TLengthRow row = GetParam();
    const std::string lockString = DistinctLockString(row.Length);
    std::string expected;
    for (std::size_t copy = 0; copy < row.WholeCopies; ++copy)
        expected += lockString;
    expected += lockString.substr(0, row.CutLength);
    // A row whose numbers do not add up to 256 fails here, before it can be taken for an error in
    // MakeKeyString.
    ASSERT_EQ(expected.size(), 256u);

    EXPECT_EQ(AsString(MakeKeyString(lockString)), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyStringOfLength,
                         ::testing::Values(TLengthRow{1, 256, 0}, TLengthRow{5, 51, 1},
                                           TLengthRow{8, 32, 0}, TLengthRow{100, 2, 56},
                                           TLengthRow{256, 1, 0}, TLengthRow{300, 0, 256}),
                         [](const auto& info) { return std::to_string(info.param.Length); });

TEST(KeyString, TakesCharacterIModuloLength_ForEveryLengthUpTo300) {
    // Starts at 1, since an empty lock string has no character to repeat and throws.
    for (std::size_t length = 1; length <= 300; ++length) {
        SCOPED_TRACE(length);
        const std::string lockString = DistinctLockString(length);
        const TKeyString key = MakeKeyString(lockString);
        // The cast matters where char is signed: a byte such as 0xE9 would be negative and never
        // equal the key's unsigned byte.
        for (std::size_t i = 0; i < key.size(); ++i)
            ASSERT_EQ(key[i], static_cast<std::uint8_t>(lockString[i % length])) << "at " << i;
    }
}

TEST(KeyString, EmptyLockString_Throws) {
    EXPECT_THROW(MakeKeyString(""), std::invalid_argument);
}

TEST(KeyString, KeepsEveryByteAsTyped_WithoutFoldingOrTrimming) {
    // 0xE9 and 0xC9 differ by 0x20, as the two cases of an ASCII letter do. The blank at key
    // position 4 closes the first copy, and the one at 5 opens the next.
    const std::string lockString = " \xE9t\xC9 ";
    const TKeyString key = MakeKeyString(lockString);
    EXPECT_EQ(key[0], ' ');
    EXPECT_EQ(key[1], 0xE9);
    EXPECT_EQ(key[2], 't');
    EXPECT_EQ(key[3], 0xC9);
    EXPECT_EQ(key[4], ' ');
    EXPECT_EQ(key[5], ' ');
}

TEST(KeyString, OneCharacter_FillsBothKeyStringAndKeyBlock) {
    const TKeyString key = MakeKeyString("Q");
    EXPECT_EQ(AsString(key), std::string(256, 'Q'));
    EXPECT_EQ(AsString(MakeKeyBlock(key)), std::string(4096, 'Q'));
}

struct TPairRow {
    const char* Name;
    std::string First;
    std::string Second;
    bool SameKey;
};

void PrintTo(const TPairRow& row, std::ostream* os) {
    *os << row.Name;
}

class LockStringPair : public ::testing::TestWithParam<TPairRow> {};

TEST_P(LockStringPair, GivesEqualKeyMaterialExactlyWhenExpected) {
    const TPairRow& row = GetParam();
    const TKeyString first = MakeKeyString(row.First);
    const TKeyString second = MakeKeyString(row.Second);
    EXPECT_EQ(first == second, row.SameKey);
    // The block uses all 256 key string bytes, so two blocks are equal just when their key strings
    // are.
    EXPECT_EQ(MakeKeyBlock(first) == MakeKeyBlock(second), row.SameKey);
}

// Changes its own copy of text; index must be below its length.
std::string WithCharacter(std::string text, std::size_t index, char c) {
    text[index] = c;
    return text;
}

// Characters count only up to index 255, so a change at index 256 of 300 leaves the key equal and
// one at 255 does not. The key of "abcd" differs from that of "abcde" at index 4, where the
// shorter one starts again with a.
INSTANTIATE_TEST_SUITE_P(
    Keys, LockStringPair,
    ::testing::Values(TPairRow{"WrittenTwice", "abc", "abcabc", true},
                      TPairRow{"WrittenThreeTimes", "Lock1", "Lock1Lock1Lock1", true},
                      TPairRow{"OneLetterCaseDiffers", "Secret7", "secret7", false},
                      TPairRow{"AccentedLetterCaseDiffers", "caf\xE9!", "caf\xC9!", false},
                      TPairRow{"CharactersSwapped", "ab", "ba", false},
                      TPairRow{"PrefixOnly", "abcde", "abcd", false},
                      TPairRow{"AgreeInFirst256", std::string(256, 'k') + "X",
                               std::string(256, 'k') + "Y", true},
                      TPairRow{"Differ257thOf300", DistinctLockString(300),
                               WithCharacter(DistinctLockString(300), 256, '!'), true},
                      TPairRow{"Differ256thOf300", DistinctLockString(300),
                               WithCharacter(DistinctLockString(300), 255, '!'), false},
                      TPairRow{"Of256AndItsOwnKeyString", DistinctLockString(256),
                               DistinctLockString(256) + "tail", true}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TChangeRow {
    std::size_t Length;
    std::size_t Changed;
};

void PrintTo(const TChangeRow& row, std::ostream* os) {
    *os << "length " << row.Length << ", character " << row.Changed;
}

class ChangedCharacter : public ::testing::TestWithParam<TChangeRow> {};

TEST_P(ChangedCharacter, ChangesTheKeyStringAtItsPositionAndEveryLengthAfter) {
    const TChangeRow row = GetParam();
    const std::string lockString = DistinctLockString(row.Length);
    // Among the first 256 characters 0xFF stands only at index 36, which no row changes, so the
    // replacement is a real change.
    const std::string changed = WithCharacter(lockString, row.Changed, '\xFF');
    const TKeyString before = MakeKeyString(lockString);
    const TKeyString after = MakeKeyString(changed);
    // Length 5 with character 0 changes positions 0, 5 and so on to 255; length 100 with character
    // 99 changes only 99 and 199.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i] != after[i], i % row.Length == row.Changed) << "at " << i;
}

INSTANTIATE_TEST_SUITE_P(Keys, ChangedCharacter,
                         ::testing::Values(TChangeRow{5, 0}, TChangeRow{7, 3}, TChangeRow{100, 99},
                                           TChangeRow{256, 255}),
                         [](const auto& info) {
                             return "Length" + std::to_string(info.param.Length) + "At" +
                                    std::to_string(info.param.Changed);
                         });

TEST(KeyBlock, TellingPositions_HoldKeyStringBytePositionPlusOneModulo256) {
    // A lock string of 256 distinct bytes is its own key string.
    const std::string lockString = DistinctLockString(256);
    const TKeyBlock block = MakeKeyBlock(MakeKeyString(lockString));
    // The rows sit around the wrap: position 254 takes key byte 255, position 255 goes back to 0,
    // and the last, 4095, takes 4096 % 256 = 0.
    const struct {
        std::size_t Position;
        std::size_t KeyIndex;
    } rows[] = {{0, 1}, {254, 255}, {255, 0}, {256, 1}, {4095, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Position);
        EXPECT_EQ(block[row.Position], static_cast<std::uint8_t>(lockString[row.KeyIndex]));
    }
}

TEST(KeyBlock, IsTheKeyStringRotatedLeftByOne_SixteenTimesInARow) {
    const std::string lockString = DistinctLockString(256);
    const std::string rotated = lockString.substr(1) + lockString.substr(0, 1);
    std::string expected;
    for (int copy = 0; copy < 16; ++copy)
        expected += rotated;

    EXPECT_EQ(AsString(MakeKeyBlock(MakeKeyString(lockString))), expected);
}

// As 256 = 51 * 5 + 1, the key string both begins and ends with a. Block position 254 takes key
// byte 255 and position 255 takes key byte 0, so the two meet, while 253 takes byte 254, which is
// e.
TEST(KeyBlock, FiveCharacterLockString_PutsItsFirstCharacterSideBySideAtTheStretchEnds) {
    const TKeyString key = MakeKeyString("abcde");
    for (std::size_t i = 0; i < key.size(); ++i)
        EXPECT_EQ(key[i] == 'a', i % 5 == 0) << "key string position " << i;

    const TKeyBlock block = MakeKeyBlock(key);
    for (std::size_t base = 0; base < 4096; base += 256) {
        SCOPED_TRACE(base);
        EXPECT_NE(block[base + 253], 'a');
        EXPECT_EQ(block[base + 254], 'a');
        EXPECT_EQ(block[base + 255], 'a');
    }
}

} // namespace
} // namespace cofferly
