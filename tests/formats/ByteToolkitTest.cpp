/*
 * Tests the helpers that work on raw bytes: numbers in either byte order, comparison with magic
 * bytes, CRC32 and XXH32, and the CRC32 of a range of an output. Numbers, magic bytes and ranges
 * run from tables of named rows, while the two hashes are held to fixed values. The tests build on
 * each other: Crc32Of is first pinned to its check value and then serves as the yardstick for
 * Crc32At, just as XxHash32Of does for hashing in pieces.
 */
#include "checks/ByteOrder.h"
#include "checks/Crc32.h"
#include "checks/Magic.h"
#include "checks/XxHash32.h"
#include "support/MemoryOutput.h"

#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cofferly::test {
namespace {

// Bytes that all differ, half of them with the high bit set, so that a byte taken from the wrong
// place, in the wrong order or with its sign shows.
constexpr std::array<std::uint8_t, 9> Counting{0x11, 0x22, 0x33, 0x44, 0x55,
                                               0x66, 0x77, 0x88, 0x99};

using TRead = std::uint64_t (*)(std::span<const std::uint8_t> bytes, std::size_t at);

// The readers of fixed and of given widths, with one signature for the table.
template <auto Read> std::uint64_t AtOffset(std::span<const std::uint8_t> bytes, std::size_t at) {
    // The reader is a template argument and not a parameter, so each use is a plain function that
    // fits the TRead pointer whatever width the reader returns; the result is converted to 64
    // bits.
    return Read(bytes, at);
}

// These readers take their width from the length of the span, so exactly three bytes are cut out
// first. At offset 1 they are 22 33 44, read as 0x443322 or 0x223344.
template <auto Read>
std::uint64_t OfThreeBytes(std::span<const std::uint8_t> bytes, std::size_t at) {
    return Read(bytes.subspan(at, 3));
}

struct TNumberRow {
    const char* Name;
    TRead Read;
    std::size_t At;
    std::uint64_t Expected;
};

// GoogleTest finds this by argument lookup and shows the row's name in its messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const TNumberRow& row, std::ostream* os) {
    *os << row.Name;
}

class NumberRead : public ::testing::TestWithParam<TNumberRow> {};

TEST_P(NumberRead, TakesTheNumbersBytesFromItsOffsetInItsOrder) {
    EXPECT_EQ(GetParam().Read(Counting, GetParam().At), GetParam().Expected);
}

// Offset 1 exposes a reader that ignores its offset or relies on alignment. The 24-bit rows at
// offset 6 and the 64-bit rows at offset 1 use the ninth and last byte, so reading must work right
// up to the end.
INSTANTIATE_TEST_SUITE_P(
    Widths, NumberRead,
    ::testing::Values(
        TNumberRow{"LittleEndian16", AtOffset<LittleEndian16>, 1, 0x3322},
        TNumberRow{"LittleEndian24AtTheEnd", AtOffset<LittleEndian24>, 6, 0x998877},
        TNumberRow{"LittleEndian32", AtOffset<LittleEndian32>, 1, 0x55443322},
        TNumberRow{"LittleEndian64", AtOffset<LittleEndian64>, 1, 0x9988776655443322},
        TNumberRow{"BigEndian16", AtOffset<BigEndian16>, 1, 0x2233},
        TNumberRow{"BigEndian24AtTheEnd", AtOffset<BigEndian24>, 6, 0x778899},
        TNumberRow{"BigEndian32", AtOffset<BigEndian32>, 1, 0x22334455},
        TNumberRow{"BigEndian64", AtOffset<BigEndian64>, 1, 0x2233445566778899},
        TNumberRow{"LittleEndianOfThreeBytes", OfThreeBytes<LittleEndianOfLength>, 1, 0x443322},
        TNumberRow{"BigEndianOfThreeBytes", OfThreeBytes<BigEndianOfLength>, 1, 0x223344}),
    [](const auto& info) { return std::string(info.param.Name); });

struct THoldsRow {
    const char* Name;
    std::size_t At;
    std::string_view Expected;
    bool Holds;
};

void PrintTo(const THoldsRow& row, std::ostream* os) {
    *os << row.Name;
}

class MagicBytes : public ::testing::TestWithParam<THoldsRow> {};

TEST_P(MagicBytes, HoldOnlyWhereAllOfThemAreThere) {
    const std::vector<std::uint8_t> head{0x89, 'P', 'N', 'G'};
    EXPECT_EQ(HoldsBytes(head, GetParam().At, GetParam().Expected), GetParam().Holds);
}

// The first byte, 0x89, is negative where char is signed, so a comparison without a conversion to
// unsigned would miss it. The two rows that expect nothing fix the limit for the offset: 4, the
// size, still holds, and 5 does not. "NGx" at offset 2 would need a fifth byte.
INSTANTIATE_TEST_SUITE_P(Offsets, MagicBytes,
                         ::testing::Values(THoldsRow{"ByteWithTheHighBitSet", 0, "\x89PNG", true},
                                           THoldsRow{"EndingWhereTheBytesEnd", 1, "PNG", true},
                                           THoldsRow{"RunningPastTheEnd", 2, "NGx", false},
                                           THoldsRow{"OneByteDiffering", 0, "\x89PNg", false},
                                           THoldsRow{"NothingExpectedAtTheEnd", 4, "", true},
                                           THoldsRow{"OffsetPastTheEnd", 5, "", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Crc32, OfBytes_IsTheStandardCheckValue_AlsoCarriedOnOverPieces) {
    constexpr std::string_view Check = "123456789";
    const std::vector<std::uint8_t> bytes(Check.begin(), Check.end());
    constexpr std::uint32_t CheckValue = 0xCBF43926;
    EXPECT_EQ(Crc32Of(bytes), CheckValue);
    // The second argument is the CRC so far: the value for "1234" is carried into "56789".
    EXPECT_EQ(Crc32Of(std::span(bytes).subspan(4), Crc32Of(std::span(bytes).first(4))), CheckValue);
    // Adding no bytes must hand back the carried value unchanged.
    EXPECT_EQ(Crc32Of({}, CheckValue), CheckValue);
}

// The hash of nothing, of three bytes (under one stripe) and of 100 (whole stripes and a rest),
// given whole and in uneven pieces.
TEST(XxHash32, OfBytes_IsTheReferenceValue_AlsoOverPieces) {
    EXPECT_EQ(XxHash32Of({}), 0x02CC5D05U);
    const std::string_view abc = "abc";
    EXPECT_EQ(XxHash32Of(std::vector<std::uint8_t>(abc.begin(), abc.end())), 0x32D153FFU);
    std::vector<std::uint8_t> bytes(100);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    // XXH32 works in stripes of 16 bytes. The pieces of 3, 20 and 77 bytes end at 3, 23 and 100,
    // so each leaves a part of a stripe: 3, 7 and 4 bytes. Those must be kept for the next update
    // or for the digest.
    TXxHash32 pieces;
    pieces.Update(std::span(bytes).first(3));
    pieces.Update(std::span(bytes).subspan(3, 20));
    pieces.Update(std::span(bytes).subspan(23));
    EXPECT_EQ(pieces.Digest(), XxHash32Of(bytes));
}

struct TRangeRow {
    const char* Name;
    std::int64_t Offset;
    std::int64_t Count;
    bool There;
};

void PrintTo(const TRangeRow& row, std::ostream* os) {
    *os << row.Name;
}

class Crc32OfOutput : public ::testing::TestWithParam<TRangeRow> {};

// More than two of the pieces the output is read in.
constexpr std::size_t OutputSize = 150'000;

TEST_P(Crc32OfOutput, IsTheCrcOfTheRangesBytes_NothingWhereTheOutputEndsFirst) {
    std::vector<std::uint8_t> bytes(OutputSize);
    // The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0 but byte 256
    // is 1. A piece read from the wrong place therefore changes the CRC.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    const auto offset = static_cast<std::size_t>(GetParam().Offset);
    // This is worked out before the bytes are moved into the output below. A range that is not
    // there must not reach subspan, where a count beyond the end is undefined.
    const std::optional<std::uint32_t> expected =
        GetParam().There ? std::optional(Crc32Of(std::span(bytes).subspan(
                               offset, static_cast<std::size_t>(GetParam().Count))))
                         : std::nullopt;
    TMemoryOutput output(std::move(bytes));
    EXPECT_EQ(Crc32At(output, GetParam().Offset, GetParam().Count), expected);
}

// RunningPastTheEnd starts at 149,990 and asks for 11 bytes, one more than there are, and gets
// nothing rather than the CRC of the first ten. The empty range does have a value, the CRC of no
// bytes.
INSTANTIATE_TEST_SUITE_P(Ranges, Crc32OfOutput,
                         ::testing::Values(TRangeRow{"InsideOnePiece", 10, 100, true},
                                           TRangeRow{"OverSeveralPieces", 1, OutputSize - 2, true},
                                           TRangeRow{"UpToTheEnd", 100, OutputSize - 100, true},
                                           TRangeRow{"Empty", 5, 0, true},
                                           TRangeRow{"RunningPastTheEnd", OutputSize - 10, 11,
                                                     false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly::test
