// The format check's tables for files made by others: a file with one local flaw that its kind's
// own tools pass over, and files of kinds no reader knows under the names of kinds that one does.
// Each comes back byte for byte with the right lock string; a flawed file of a kind the check
// reads still refuses the mistyped lock strings.

#include "SampleFixtures.h"
#include "checks/FormatCheck.h"
#include "support/SampleCache.h"

#include <algorithm>
#include <filesystem>

namespace cofferly::test {
namespace {

// A file whose end nothing settles: a kind no reader knows, or one whose structure leaves its end
// open. It is not refused, and comes back with every byte and the whole last block behind them,
// as any file of a kind no reader knows does.
using FormatKeptWhole = FormatUnlock;

TEST_P(FormatKeptWhole, RightLockString_KeepsEveryByteAndTheWholeLastBlock) {
    TFormatCheck check;
    RunJob(bagPath_, GetParam().LockString, &check);
    const TBytes unlocked = ReadBytes(path_);
    EXPECT_EQ(unlocked.size(), std::filesystem::file_size(bagPath_));
    ASSERT_GE(unlocked.size(), original_.size());
    EXPECT_TRUE(std::equal(original_.begin(), original_.end(), unlocked.begin()));
    EXPECT_EQ(check.Refusal().Verdict, fvOther);
}

INSTANTIATE_TEST_SUITE_P(
    Flawed, FormatUnlock,
    ::testing::Values(TSampleRow{"JpegWithOneBadScanByte", "jpeg-bad-scan-byte", "photo.jpg",
                                 RightLockString, "djpeg"},
                      TSampleRow{"JpegWithAMalformedExifSegment", "jpeg-bad-exif", "photo.jpg",
                                 RightLockString, "djpeg"},
                      TSampleRow{"GifWithAStrayByteBeforeItsTrailer", "gif-stray-byte", "anim.gif",
                                 RightLockString, "identify"},
                      TSampleRow{"BmpWithAnOddImageSize", "bmp-odd-image-size", "picture.bmp",
                                 RightLockString, "identify"},
                      TSampleRow{"RtfWithAControlCharacter", "rtf-control-character", "letter.rtf"},
                      TSampleRow{"RtfWithABadHexEscape", "rtf-bad-escape", "letter.rtf"},
                      TSampleRow{"RtfWithABraceTooMany", "rtf-brace-too-many", "letter.rtf"},
                      // Mostly text, ending in a line end: read as the text it is.
                      TSampleRow{"WordPerfectLikeDocumentNamedDoc", "wordperfect", "letter.doc"}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Flawed, FormatKeptWhole,
    ::testing::Values(TSampleRow{"GifWithAnotherByteForItsTrailer", "gif-bad-trailer", "anim.gif",
                                 RightLockString, "identify"},
                      TSampleRow{"RtfWithAGroupLeftOpen", "rtf-group-left-open", "letter.rtf"},
                      TSampleRow{"GdbmDatabaseNamedDb", "gdbm", "data.db"},
                      TSampleRow{"Biff5WorkbookNamedXls", "biff", "sheet.xls"},
                      TSampleRow{"UnknownHeadNamedMp3", "unknown-head", "tone.mp3"},
                      TSampleRow{"UnknownHeadNamedDb", "unknown-head", "data.db"}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Flawed, FormatWrongLockString,
    ::testing::Values(
        TSampleRow{"JPEG", "jpeg-bad-scan-byte", "photo.jpg", RightLockString, "djpeg"},
        TSampleRow{"JPEG", "jpeg-bad-exif", "photo.jpg", RightLockString, "djpeg"},
        TSampleRow{"GIF", "gif-stray-byte", "anim.gif", RightLockString, "identify"},
        TSampleRow{"BMP", "bmp-odd-image-size", "picture.bmp", RightLockString, "identify"}),
    SampleName);

} // namespace
} // namespace cofferly::test
