// The format check's tables for archives: tar, 7z and RAR.

#include "SampleFixtures.h"
#include "checks/FormatRegistry.h"
#include "support/MemoryOutput.h"

#include <algorithm>

namespace cofferly::test {
namespace {

// Each row becomes a test of its own, named through RowName. The file name is part of the case: a
// v7 tar header has no "ustar" magic, so that row depends on the name backup.tar. Rows that stop
// after the file name leave the remaining fields at their defaults. Where a lock string is written
// out it is RightLockString, except for the RAR volume, which takes the single byte 0x01 so that
// the key matches the end of the sample.
INSTANTIATE_TEST_SUITE_P(
    Archives, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Tar", "tar", "backup.tar", RightLockString, "tar"},
        TSampleRow{"TarWithPaxHeaders", "tar-posix", "backup.tar", RightLockString, "tar"},
        TSampleRow{"TarInUstarForm", "tar-ustar", "backup.tar", RightLockString, "tar"},
        TSampleRow{"TarInV7FormKnownByItsName", "tar-v7", "backup.tar", RightLockString, "tar"},
        TSampleRow{"TarWithDataAfterItsPadding", "tar-trailing", "backup.tar", RightLockString,
                   "tar"},
        TSampleRow{"TarWithoutRecordPadding", "tar-unpadded", "backup.tar", RightLockString, "tar"},
        TSampleRow{"TarWholeBlocksLong", "tar-whole-blocks", "backup.tar", RightLockString, "tar"},
        TSampleRow{"TarFollowedByAnotherTar", "tar-several-archives", "backup.tar", RightLockString,
                   "tar"},
        TSampleRow{"TarWithSignedChecksums", "tar-signed-checksums", "backup.tar", RightLockString,
                   "tar"},
        TSampleRow{"TarWithBase256Sizes", "tar-base256-sizes", "backup.tar", RightLockString,
                   "tar"},
        TSampleRow{"TarWithAGnuSparseMember", "tar-gnu-sparse", "disk.tar", RightLockString, "tar"},
        TSampleRow{"TarWithAPaxSparseMember", "tar-posix-sparse", "disk.tar", RightLockString,
                   "tar"},
        TSampleRow{"SevenZipStored", "7z", "files.7z", RightLockString, "7z"},
        TSampleRow{"SevenZipSolidLzma", "7z-lzma-solid", "files.7z", RightLockString, "7z"},
        TSampleRow{"SevenZipNonSolidLzma", "7z-lzma-non-solid", "files.7z", RightLockString, "7z"},
        TSampleRow{"SevenZipEmpty", "7z-empty", "nothing.7z"},
        TSampleRow{"SevenZipWithDataAfterItsEnd", "7z-trailing", "files.7z", RightLockString, "7z"},
        TSampleRow{"SevenZipWholeBlocksLong", "7z-whole-blocks", "files.7z", RightLockString, "7z"},
        TSampleRow{"Rar5", "rar5", "files.rar"},
        TSampleRow{"Rar5WithDataAfterItsEnd", "rar5-trailing", "files.rar"},
        TSampleRow{"Rar5WholeBlocksLong", "rar5-whole-blocks", "files.rar"},
        TSampleRow{"Rar5VolumeEndingInTheKeyByte", "rar5-volume", "files.part1.rar", "\x01"},
        TSampleRow{"Rar4", "rar4", "files.rar"},
        TSampleRow{"Rar4WithDataAfterItsEnd", "rar4-trailing", "files.rar"},
        TSampleRow{"Rar4WholeBlocksLong", "rar4-whole-blocks", "files.rar"},
        TSampleRow{"Rar4WithoutAnEndBlock", "rar4-without-end", "files.rar"}),
    RowName);

// The first column repeats here, with "tar" and "RAR" twice each, and GoogleTest needs a different
// name for every row of a suite. The names are therefore made by SampleName and not by RowName as
// in the other tables; a new row needs a sample that is not listed yet.
INSTANTIATE_TEST_SUITE_P(
    Archives, FormatWrongLockString,
    ::testing::Values(TSampleRow{"tar", "tar", "backup.tar", RightLockString, "tar"},
                      TSampleRow{"tar", "tar-v7", "backup.tar", RightLockString, "tar"},
                      TSampleRow{"RAR", "rar5", "files.rar"},
                      TSampleRow{"RAR", "rar4", "files.rar"}),
    SampleName);

// The first number is non-zero just for samples with something after the archive's end: 9 for the
// trailing data, and 2048, four tar blocks of 512 bytes, for the second tar. The second number is
// non-zero just in the fvBroken rows, where it goes with the damaged place, and each of those rows
// expects bkCheckValue. The fields are filled by position, so the broken RAR rows write nullptr in
// the sixth place, which other RAR rows leave out, in order to reach the seventh.
INSTANTIATE_TEST_SUITE_P(
    Archives, FormatReader,
    ::testing::Values(
        TReaderRow{"Tar", "tar", 0, 0, fvEnds, "tar"},
        TReaderRow{"TarWithDataAfterItsPadding", "tar-trailing", 9, 0, fvEnds, "tar"},
        // Some writers leave the zero blocks out: the last member's end is the archive's.
        TReaderRow{"TarWithoutItsEndBlocks", "tar-without-end", 0, 0, fvEnds, "tar"},
        TReaderRow{"TarFollowedByAnotherTar", "tar-several-archives", 2048, 0, fvEnds, "tar"},
        TReaderRow{"TarWithAGnuSparseMember", "tar-gnu-sparse", 0, 0, fvEnds, "tar"},
        TReaderRow{"TarWithAPaxSparseMember", "tar-posix-sparse", 0, 0, fvEnds, "tar"},
        TReaderRow{"TarWithSignedChecksums", "tar-signed-checksums", 0, 0, fvEnds, "tar"},
        TReaderRow{"TarWithBase256Sizes", "tar-base256-sizes", 0, 0, fvEnds, "tar"},
        TReaderRow{"TarWithABadLastHeaderChecksum", "tar-unpadded", 0, 3062, fvBroken, "tar",
                   bkCheckValue},
        TReaderRow{"SevenZip", "7z", 0, 0, fvEnds, "7z"}, TReaderRow{"SevenZipEmpty", "7z-empty"},
        TReaderRow{"SevenZipWithDataAfterItsEnd", "7z-trailing", 9, 0, fvEnds, "7z"},
        TReaderRow{"SevenZipWithABadNextHeaderCrc", "7z-lzma-solid", 0, 1, fvBroken, "7z",
                   bkCheckValue},
        TReaderRow{"Rar5", "rar5"}, TReaderRow{"Rar5WithDataAfterItsEnd", "rar5-trailing", 9},
        TReaderRow{"Rar5Volume", "rar5-volume"},
        TReaderRow{"Rar5WithABadEndHeaderCrc", "rar5", 0, 1, fvBroken, nullptr, bkCheckValue},
        TReaderRow{"Rar4", "rar4"}, TReaderRow{"Rar4WithDataAfterItsEnd", "rar4-trailing", 9},
        TReaderRow{"Rar4WithoutAnEndBlockEndingAtTheFill", "rar4-without-end"},
        TReaderRow{"Rar4WithABadEndBlockCrc", "rar4", 0, 3, fvBroken, nullptr, bkCheckValue}),
    RowName);

// Small archives: with 40 characters every typo reaches a header. With 256, one character's
// bytes are one in 256: 7z and RAR headers cover only some of those positions, tar's 512-byte
// headers every one.
INSTANTIATE_TEST_SUITE_P(
    Archives, FormatTypo,
    ::testing::Values(TTypoRow{"Tar", "tar", "backup.tar", 40, 1.0, "tar"},
                      TTypoRow{"SevenZip", "7z-lzma-solid", "files.7z", 40, 0.95, "7z"},
                      TTypoRow{"TarInV7Form", "tar-v7", "backup.tar", 40, 1.0, "tar"},
                      TTypoRow{"Rar5", "rar5", "files.rar", 40, 0.95},
                      TTypoRow{"Rar4", "rar4", "files.rar", 40, 0.95},
                      TTypoRow{"TarWithTheLongestLockString", "tar", "backup.tar", 256, 1.0, "tar"},
                      TTypoRow{"SevenZipWithTheLongestLockString", "7z-lzma-solid", "files.7z", 256,
                               0.0, "7z"},
                      TTypoRow{"Rar5WithTheLongestLockString", "rar5", "files.rar", 256, 0.5},
                      TTypoRow{"Rar4WithTheLongestLockString", "rar4", "files.rar", 256, 0.5}),
    RowName);

// An archive that stops before its end marker, as a copy broken off early does: its tools read
// what is there with a warning, so it is no sign of a wrong lock string, and no byte of it may
// be cut.
INSTANTIATE_TEST_SUITE_P(Archives, FormatUnsettledEnd,
                         ::testing::Values(TUnsettledRow{"TarWithoutItsEndBlocksCutInItsLastMember",
                                                         "tar-without-end", 300, "tar"},
                                           TUnsettledRow{"SevenZipWithoutItsNextHeader",
                                                         "7z-cut-short", 0, "7z"},
                                           TUnsettledRow{"Rar5StoppingInAFile", "rar5-cut-short"}),
                         RowName);

// A file named .tar whose first block is no tar header, damaged or not, is another kind of file:
// the reader leaves it to the check's judgement of misnamed files.
TEST(TarReaderByName, TakesTextNoiseAndBlanksForAnotherKind) {
    // Every case is 600 bytes long, more than the 512 of a tar header, so the reader has a full
    // first block to judge and cannot turn the file down merely for being short.
    const struct {
        const char* Name;
        TBytes Bytes;
    } cases[] = {
        {"text", TBytes(600, 'a')},
        {"a table of octal digits",
         [] {
             // Tar writes its numbers as octal digits ended by a space or a NUL, so lines of such
             // digits, like the blanks below, come closer to a header's number fields than
             // ordinary text does.
             const std::string_view line = "0123 4567\n";
             TBytes bytes;
             // Whole lines of ten characters are appended until the size is reached: 60 of them
             // make exactly 600 bytes. A line of another length could overshoot, which does no
             // harm because the size is taken from the bytes later.
             while (bytes.size() < 600)
                 bytes.insert(bytes.end(), line.begin(), line.end());
             return bytes;
         }()},
        {"blanks", TBytes(600, ' ')},
        {"noise",
         [] {
             TBytes bytes(600);
             // The noise is the same on every run, so a failure can be repeated. The bytes begin
             // 7, 158, 53, 204; as 151 is odd, any 256 in a row hold each value once.
             for (std::size_t at = 0; at < bytes.size(); ++at)
                 bytes[at] = static_cast<std::uint8_t>(at * 151 + 7);
             return bytes;
         }()},
    };
    // The kind is looked up by file name alone, so the tar reader is handed contents that did not
    // lead to it.
    const TFormatKind* tar = FormatKindByName("backup.tar");
    // Stops the test before the loop dereferences a null pointer.
    ASSERT_NE(tar, nullptr);
    for (const auto& c : cases) {
        const auto size = static_cast<std::int64_t>(c.Bytes.size());
        // The cases are const, so the output gets a copy of the bytes and the table stays as it
        // is.
        TMemoryOutput output(TBytes(c.Bytes));
        // FillStart equal to the size says that the contents run to the very end with no fill
        // behind them. The verdict has to be fvOther: fvBroken, which the reader table expects for
        // damaged archives, would call these files bad tars. A failing case prints its name and
        // the others still run.
        EXPECT_EQ(tar->Reader.Read(output, {.FillStart = size}).Verdict, fvOther) << c.Name;
    }
}

} // namespace
} // namespace cofferly::test
