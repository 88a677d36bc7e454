#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/TempFolder.h"
#include "zipcheck/FormatCheck.h"
#include "zipcheck/ZipJob.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

struct TSampleRow {
    const char* Name;
    // The kind make_sample.py writes.
    const char* Kind;
    const char* FileName;
    std::string_view LockString = RightLockString;
    // The program that writes the kind besides python3, if any.
    const char* Writer = nullptr;
};

void PrintTo(const TSampleRow& row, std::ostream* os) {
    *os << row.Name;
}

// A sample file made with make_sample.py and locked into its bag, with the file itself gone.
class FormatUnlock : public ::testing::TestWithParam<TSampleRow> {
protected:
    void SetUp() override {
        if (!OnPath("python3"))
            GTEST_SKIP() << "python3 is not installed; it writes the samples";
        if (GetParam().Writer != nullptr && !OnPath(GetParam().Writer))
            GTEST_SKIP() << GetParam().Writer << " is not installed; it writes this kind";
        ASSERT_EQ(RunProgram({"python3", COFFERLY_SAMPLE_MAKER, GetParam().Kind, path_,
                              std::string(GetParam().LockString)}),
                  0);
        original_ = ReadBytes(path_);
        RunJob(path_, GetParam().LockString, nullptr);
        std::filesystem::remove(path_);
    }

    TTempFolder folder_;
    std::string path_ = folder_.Path(GetParam().FileName);
    std::string bagPath_ = path_ + ".CFY";
    TBytes original_;
    TFormatCheck check_;
};

TEST_P(FormatUnlock, RightLockString_GivesTheFileBackByteForByte) {
    RunJob(bagPath_, GetParam().LockString, &check_);
    EXPECT_EQ(ReadBytes(path_), original_);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Png", "png", "image.png"},
        TSampleRow{"PngWithDataAfterIend", "png-trailing", "image.png"},
        TSampleRow{"PngWholeBlocksLong", "png-whole-blocks", "image.png"},
        TSampleRow{"PngEndingInTheKeyBytes", "png-key-tail", "image.png", "\xAE\x42\x60\x82"},
        TSampleRow{"PngUnderAnotherNameByItsContent", "png", "image.pdf"},
        TSampleRow{"Gzip", "gzip", "text.gz", RightLockString, "gzip"},
        TSampleRow{"GzipOfSeveralMembers", "gzip-members", "text.tgz", RightLockString, "gzip"},
        TSampleRow{"GzipWithZerosAfterItsEnd", "gzip-trailing", "text.gz"},
        TSampleRow{"GzipWholeBlocksLong", "gzip-whole-blocks", "text.gz"},
        TSampleRow{"Pdf", "pdf", "paper.pdf"},
        TSampleRow{"PdfWithJunkAfterEof", "pdf-trailing", "paper.pdf"},
        TSampleRow{"PdfWholeBlocksLong", "pdf-whole-blocks", "paper.pdf"},
        TSampleRow{"PdfEndingInTheKeyBytes", "pdf-key-tail", "paper.pdf", "%%EOF"},
        TSampleRow{"Jpeg", "jpeg", "photo.jpg", RightLockString, "cjpeg"},
        TSampleRow{"JpegWithDataAfterEoi", "jpeg-trailing", "photo.jpeg", RightLockString, "cjpeg"},
        TSampleRow{"JpegWholeBlocksLong", "jpeg-whole-blocks", "photo.jpg", RightLockString,
                   "cjpeg"}),
    [](const auto& info) { return std::string(info.param.Name); });

using FormatWrongLockString = FormatUnlock;

TEST_P(FormatWrongLockString, IsRefusedAndNothingIsPutInPlace) {
    for (const std::string_view lockString : WrongLockStrings) {
        try {
            RunJob(bagPath_, lockString, &check_);
            ADD_FAILURE() << "no EInOutError with lock string " << lockString;
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), ioNotValidFormat) << lockString;
            EXPECT_EQ(error.what(), "Not a valid " + std::string(GetParam().Name) +
                                        " file: the lock string may be wrong");
            EXPECT_EQ(error.Path(), path_);
        }
        EXPECT_FALSE(std::filesystem::exists(path_)) << lockString;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, FormatWrongLockString,
                         ::testing::Values(TSampleRow{"PNG", "png", "image.png"},
                                           TSampleRow{"gzip", "gzip-members", "text.gz",
                                                      RightLockString, "gzip"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A ZIP archive under a name the registry knows is left to the ZIP check, not refused for its name.
TEST(FormatZipContent, UnderTheNameOfAnotherKind_IsNotRefused) {
    if (!OnPath("python3"))
        GTEST_SKIP() << "python3 is not installed; it writes the samples";
    TTempFolder folder;
    const std::string path = folder.Path("data.gz");
    ASSERT_EQ(RunProgram({"python3", COFFERLY_SAMPLE_MAKER, "zip", path, "x"}), 0);
    RunJob(path, RightLockString, nullptr);
    std::filesystem::remove(path);
    TFormatCheck check;
    EXPECT_EQ(JobErrorCode(path + ".CFY", RightLockString, &check), 0);
    EXPECT_TRUE(std::filesystem::exists(path));
}

// A kind no reader knows comes back as today: the original and the whole fill of its last block.
TEST(FormatUnknownKind, KeepsTheWholeLastBlock) {
    if (!OnPath("python3"))
        GTEST_SKIP() << "python3 is not installed; it writes the samples";
    TTempFolder folder;
    const std::string path = folder.Path("data.bin");
    ASSERT_EQ(RunProgram({"python3", COFFERLY_SAMPLE_MAKER, "unknown", path, "x"}), 0);
    const TBytes original = ReadBytes(path);
    RunJob(path, RightLockString, nullptr);
    std::filesystem::remove(path);
    TFormatCheck check;
    RunJob(path + ".CFY", RightLockString, &check);
    const TBytes unlocked = ReadBytes(path);
    EXPECT_EQ(unlocked.size(), std::filesystem::file_size(path + ".CFY"));
    EXPECT_TRUE(std::equal(original.begin(), original.end(), unlocked.begin()));
}

// A file of another kind under a misleading name (a WebP image saved as .png, a web page saved as
// .pdf, a tar archive named .tgz) is no sign of a wrong lock string: it comes back as any file of
// a kind no reader knows does, and is not refused.
TEST(FormatMisnamedFile, OfAnotherKind_ComesBackWhole) {
    const struct {
        const char* Name;
        std::string Head;
    } cases[] = {
        {"image.png", std::string("RIFF\x10\0\0\0WEBPVP8 ", 16)},
        {"paper.pdf", "<!DOCTYPE html><html><body>Not found</body></html>\n"},
        {"backup.tgz", std::string("etc/\0\0\0\0\0\0\0\0", 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        const std::string path = folder.Path(c.Name);
        TBytes original(c.Head.begin(), c.Head.end());
        original.resize(5000, 'x');
        folder.Write(c.Name, original);
        RunJob(path, RightLockString, nullptr);
        std::filesystem::remove(path);
        TFormatCheck check;

        EXPECT_EQ(JobErrorCode(path + ".CFY", RightLockString, &check), 0);
        const TBytes unlocked = ReadBytes(path);
        EXPECT_EQ(unlocked.size(), 8192u);
        EXPECT_TRUE(std::equal(original.begin(), original.end(), unlocked.begin()));
    }
}

} // namespace
} // namespace cofferly
