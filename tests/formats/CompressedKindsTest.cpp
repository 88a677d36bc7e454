// The format check's tables for compressed files.

#include "SampleFixtures.h"
#include "checks/FormatRegistry.h"
#include "checks/formats/bzip2/Bzip2Decoder.h"
#include "checks/formats/xz/XzDecoder.h"
#include "checks/formats/zstd/ZstdDecoder.h"
#include "support/MemoryOutput.h"

#include <vector>

namespace cofferly::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Compressed, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Gzip", "gzip", "text.gz", RightLockString, "gzip"},
        TSampleRow{"GzipOfSeveralMembers", "gzip-members", "text.tgz", RightLockString, "gzip"},
        TSampleRow{"GzipWithNamesKept", "gzip-named", "text.gz", RightLockString, "gzip"},
        TSampleRow{"GzipWithEveryHeaderField", "gzip-fields", "text.gz"},
        TSampleRow{"GzipWithZerosAfterItsEnd", "gzip-trailing", "text.gz"},
        TSampleRow{"GzipWholeBlocksLong", "gzip-whole-blocks", "text.gz"},
        TSampleRow{"Xz", "xz", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzWithCrc32", "xz-crc32", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzWithSha256", "xz-sha256", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzWithoutCheck", "xz-unchecked", "text.txz", RightLockString, "xz"},
        TSampleRow{"XzOfSeveralBlocks", "xz-blocks", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzOfSeveralStreams", "xz-streams", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzWithStreamPadding", "xz-padded", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzWithDataAfterItsEnd", "xz-trailing", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzWholeBlocksLong", "xz-whole-blocks", "text.xz", RightLockString, "xz"},
        TSampleRow{"XzEndingInTheKeyBytes", "xz-key-tail", "text.xz", "ZY", "xz"},
        TSampleRow{"Zstd", "zstd", "text.zst", RightLockString, "zstd"},
        TSampleRow{"ZstdAtLevel19", "zstd-19", "text.zst", RightLockString, "zstd"},
        TSampleRow{"ZstdWithoutChecksum", "zstd-unchecked", "text.tzst", RightLockString, "zstd"},
        TSampleRow{"ZstdOfSeveralFrames", "zstd-frames", "text.zst", RightLockString, "zstd"},
        TSampleRow{"ZstdWithSkippableFrames", "zstd-skippable", "text.zst", RightLockString,
                   "zstd"},
        TSampleRow{"ZstdWithDataAfterItsEnd", "zstd-trailing", "text.zst", RightLockString, "zstd"},
        TSampleRow{"ZstdWholeBlocksLong", "zstd-whole-blocks", "text.zst", RightLockString, "zstd"},
        TSampleRow{"ZstdEndingInTheKeyBytes", "zstd-key-tail", "text.zst", RightLockString, "zstd"},
        TSampleRow{"Bzip2", "bzip2", "text.bz2", RightLockString, "bzip2"},
        TSampleRow{"Bzip2WithSmallBlocks", "bzip2-fast", "text.bz2", RightLockString, "bzip2"},
        TSampleRow{"Bzip2OfSeveralStreams", "bzip2-streams", "text.tbz2", RightLockString, "bzip2"},
        TSampleRow{"Bzip2WithDataAfterItsEnd", "bzip2-trailing", "text.bz2", RightLockString,
                   "bzip2"},
        TSampleRow{"Bzip2WholeBlocksLong", "bzip2-whole-blocks", "text.bz2", RightLockString,
                   "bzip2"},
        TSampleRow{"Bzip2EndingInTheKeyBytes", "bzip2-key-tail", "text.bz2", "@@@@"}),
    RowName);

// The kinds that catch every wrong lock string of the table in this build: zstd's block headers
// alone do not, its decoding does. xz is not among them: "Another lock" garbles its head into one
// that the check by name takes for a misnamed file rather than a wrong lock string.
std::vector<TSampleRow> WrongLockStringRows() {
    std::vector<TSampleRow> rows{
        {"gzip", "gzip-members", "text.gz", RightLockString, "gzip"},
        {"bzip2", "bzip2-streams", "text.bz2", RightLockString, "bzip2"},
    };
    if (ZstdDecoding())
        rows.push_back({"zstd", "zstd-frames", "text.zst", RightLockString, "zstd"});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Compressed, FormatWrongLockString,
                         ::testing::ValuesIn(WrongLockStringRows()), RowName);

// Decoding finds a flipped byte in a bzip2 stream's end by its combined CRC; without a decoder, the
// end-of-stream magic the flip changed is missing.
const TBreak Bzip2EndBreak = Bzip2Decoding() ? bkCheckValue : bkOnePlace;

INSTANTIATE_TEST_SUITE_P(
    Compressed, FormatReader,
    ::testing::Values(TReaderRow{"GzipOfSeveralMembers", "gzip-members", 0, 0, fvEnds, "gzip"},
                      TReaderRow{"GzipWithEveryHeaderField", "gzip-fields"},
                      TReaderRow{"GzipWithZerosAfterItsEnd", "gzip-trailing", 12},
                      TReaderRow{"GzipWithABadLastMemberCrc", "gzip-members", 0, 6, fvBroken,
                                 "gzip", bkCheckValue},
                      TReaderRow{"GzipWithABadLastMemberSize", "gzip-members", 0, 2, fvBroken,
                                 "gzip", bkCheckValue},
                      TReaderRow{"XzOfSeveralBlocks", "xz-blocks", 0, 0, fvEnds, "xz"},
                      TReaderRow{"XzOfSeveralStreams", "xz-streams", 0, 0, fvEnds, "xz"},
                      TReaderRow{"XzWithStreamPadding", "xz-padded", 0, 0, fvEnds, "xz"},
                      TReaderRow{"XzWithDataAfterItsEnd", "xz-trailing", 11, 0, fvEnds, "xz"},
                      TReaderRow{"XzWithABadSecondBlockHeader", "xz-blocks", 0, 3366, fvBroken,
                                 "xz", bkCheckValue},
                      TReaderRow{"XzWithABadFooter", "xz", 0, 5, fvBroken, "xz", bkCheckValue},
                      TReaderRow{"XzWithABadIndex", "xz", 0, 14, fvBroken, "xz", bkCheckValue},
                      TReaderRow{"XzWithABadFirstStreamFooter", "xz-streams", 0, 160, fvBroken,
                                 "xz", bkCheckValue},
                      TReaderRow{"XzWithABadPadding", "xz-padded", 4, 3, fvEnds, "xz"},
                      TReaderRow{"ZstdOfSeveralFrames", "zstd-frames", 0, 0, fvEnds, "zstd"},
                      TReaderRow{"ZstdWithSkippableFrames", "zstd-skippable", 0, 0, fvEnds, "zstd"},
                      TReaderRow{"ZstdWithDataAfterItsEnd", "zstd-trailing", 11, 0, fvEnds, "zstd"},
                      TReaderRow{"ZstdWithASkippableFrameTooLong", "zstd-skippable", 0, 8, fvBroken,
                                 "zstd", bkOnePlace},
                      TReaderRow{"Bzip2OfSeveralStreams", "bzip2-streams", 0, 0, fvEnds, "bzip2"},
                      TReaderRow{"Bzip2WithABadEndOfStream", "bzip2", 0, 7, fvBroken, "bzip2",
                                 Bzip2EndBreak}),
    RowName);

// With a decoder, every kind with check values catches each mistyped character. Without one, the
// shares measured on these samples of about 400 bytes were: xz 1.0 (its header, block header,
// index and footer CRC32s between them reach every one of 40 byte positions), zstd 0.175 (block
// headers only), bzip2 0.25 (the stream head and the end-of-stream magic only).
INSTANTIATE_TEST_SUITE_P(Compressed, FormatTypo,
                         ::testing::Values(TTypoRow{"Gzip", "gzip", "text.gz", 40, 1.0, "gzip"},
                                           TTypoRow{"Xz", "xz", "text.xz", 40, 1.0, "xz"},
                                           TTypoRow{"Zstd", "zstd", "text.zst", 40,
                                                    ZstdDecoding() ? 1.0 : 0.15, "zstd"},
                                           TTypoRow{"Bzip2", "bzip2", "text.bz2", 40,
                                                    Bzip2Decoding() ? 1.0 : 0.2, "bzip2"}),
                         RowName);

// What only decoding the contents finds: a byte flipped in the compressed data, which the first
// MiB of decoding reaches in a small file and only --verify reaches near a large file's end, and
// a stream's exact end where data follows it.
struct TDecodedRow {
    const char* Name;
    const char* Sample;
    bool (*Decoding)();
    const char* Writer;
    std::int64_t FlipFromEnd = 0;
    bool Verify = false;
    TFormatVerdict Verdict = fvBroken;
    // Contents that do not decode are as sure a sign as a check value that differs.
    TBreak Break = bkCheckValue;
    std::int64_t After = 0;
};

void PrintTo(const TDecodedRow& row, std::ostream* os) {
    *os << row.Name;
}

class CompressedDecoding : public ::testing::TestWithParam<TDecodedRow> {};

TEST_P(CompressedDecoding, JudgesTheContents) {
    const TDecodedRow& row = GetParam();
    if (!row.Decoding())
        GTEST_SKIP() << "this build has no decoder for " << row.Writer << " contents";
    if (const std::string missing = MissingWriter(row.Writer); !missing.empty())
        GTEST_SKIP() << missing;
    TTempFolder folder;
    TBytes bytes = MakeSample(row.Sample, folder.Path("sample"), "x");
    ASSERT_FALSE(bytes.empty());
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (row.FlipFromEnd != 0)
        bytes[static_cast<std::size_t>(size - row.FlipFromEnd)] ^= 0x01;
    const TFormatKind* kind = FormatKindByContent(bytes);
    ASSERT_NE(kind, nullptr);
    TMemoryOutput output(std::move(bytes));
    const TFormatEnd end = kind->Reader.Read(output, {.FillStart = size, .Verify = row.Verify});
    EXPECT_EQ(end.Verdict, row.Verdict) << end.Reason;
    EXPECT_EQ(end.Break, row.Break) << end.Reason;
    if (row.Verdict == fvEnds) {
        EXPECT_EQ(end.End, size - row.After);
        EXPECT_EQ(end.Certainty, ecSettled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Compressed, CompressedDecoding,
    ::testing::Values(TDecodedRow{"XzWithAFlippedDataByte", "xz", XzDecoding, "xz", 100},
                      TDecodedRow{"XzWithAFlippedByteBeyondTheFirstMib", "xz-large", XzDecoding,
                                  "xz", 200, false, fvEnds, bkNone},
                      TDecodedRow{"XzWithAFlippedByteBeyondTheFirstMibVerified", "xz-large",
                                  XzDecoding, "xz", 200, true},
                      TDecodedRow{"ZstdWithAFlippedDataByte", "zstd-unchecked", ZstdDecoding,
                                  "zstd", 50},
                      TDecodedRow{"ZstdWithAFlippedChecksum", "zstd", ZstdDecoding, "zstd", 2},
                      TDecodedRow{"ZstdWithAFlippedByteBeyondTheFirstMib", "zstd-large",
                                  ZstdDecoding, "zstd", 200, false, fvEnds, bkNone},
                      TDecodedRow{"ZstdWithAFlippedByteBeyondTheFirstMibVerified", "zstd-large",
                                  ZstdDecoding, "zstd", 200, true},
                      TDecodedRow{"Bzip2WithAFlippedDataByte", "bzip2", Bzip2Decoding, "bzip2", 50},
                      TDecodedRow{"Bzip2WithAFlippedByteBeyondTheFirstMib", "bzip2-large",
                                  Bzip2Decoding, "bzip2", 200, false, fvEnds, bkNone},
                      TDecodedRow{"Bzip2WithAFlippedByteBeyondTheFirstMibVerified", "bzip2-large",
                                  Bzip2Decoding, "bzip2", 200, true},
                      TDecodedRow{"Bzip2WithDataAfterItsEnd", "bzip2-trailing", Bzip2Decoding,
                                  "bzip2", 0, false, fvEnds, bkNone, 11}),
    RowName);

} // namespace
} // namespace cofferly::test
