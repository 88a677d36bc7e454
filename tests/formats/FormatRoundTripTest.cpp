#include "SampleFixtures.h"
#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "support/SampleCache.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly::test {

std::string MissingWriter(const char* writer) {
    if (!OnPath("python3"))
        return "python3 is not installed; it writes the samples";
    if (writer != nullptr && !OnPath(writer))
        return std::string(writer) + " is not installed; it writes this kind";
    return {};
}

TBytes MakeSample(const char* kind, const std::string& path, std::string_view lockString) {
    EXPECT_EQ(RunSampleMaker(COFFERLY_SAMPLE_MAKER, kind, path, lockString), 0) << kind;
    return ReadBytes(path);
}

void MakeSampleOrSkip(const char* kind, const std::string& path, std::string_view lockString,
                      TBytes& bytes) {
    const int made = RunSampleMaker(COFFERLY_SAMPLE_MAKER, kind, path, lockString);
    if (made == 77)
        GTEST_SKIP() << "what writes " << kind << " is not installed";
    ASSERT_EQ(made, 0) << kind;
    bytes = ReadBytes(path);
}

void FormatUnlock::SetUp() {
    if (const std::string missing = MissingWriter(GetParam().Writer); !missing.empty())
        GTEST_SKIP() << missing;
    const int made =
        RunSampleMaker(COFFERLY_SAMPLE_MAKER, GetParam().Sample, path_, GetParam().LockString);
    if (made == 77)
        GTEST_SKIP() << "what writes " << GetParam().Sample << " is not installed";
    ASSERT_EQ(made, 0) << GetParam().Sample;
    original_ = ReadBytes(path_);
    ASSERT_FALSE(original_.empty());
    RunJob(path_, GetParam().LockString, nullptr);
    std::filesystem::remove(path_);
}

namespace {

TEST_P(FormatUnlock, RightLockString_GivesTheFileBackByteForByte) {
    TFormatCheck check;
    RunJob(bagPath_, GetParam().LockString, &check);
    EXPECT_EQ(ReadBytes(path_), original_);
}

TEST_P(FormatWrongLockString, IsRefusedAndNothingIsPutInPlace) {
    for (const std::string_view lockString : WrongLockStrings) {
        TFormatCheck check;
        try {
            RunJob(bagPath_, lockString, &check);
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

// A refusal the caller answers by keeping the output puts it in place, its fill cut off; one it
// answers by refusing is thrown as before.
TEST_P(FormatWrongLockString, KeptWhenTheCallerSaysSo_StandsWithoutItsFill) {
    const std::string_view lockString = WrongLockStrings[0];
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        std::string asked;
        TFormatCheck check({.KeepRefused = [&](const EInOutError& refusal) {
            asked = refusal.what();
            return keep;
        }});

        EXPECT_EQ(JobErrorCode(bagPath_, lockString, &check), keep ? 0 : ioNotValidFormat);

        EXPECT_EQ(asked, "Not a valid " + std::string(GetParam().Name) +
                             " file: the lock string may be wrong");
        EXPECT_NE(check.Refusal().Verdict, fvOther);
        EXPECT_EQ(check.Passed(), nullptr);
        ASSERT_EQ(std::filesystem::exists(path_), keep);
        if (keep) {
            EXPECT_LT(std::filesystem::file_size(path_), std::filesystem::file_size(bagPath_));
        }
        std::filesystem::remove(path_);
    }
}

// A ZIP archive under the name of another kind is read as the ZIP archive its content is.
TEST(FormatZipContent, UnderTheNameOfAnotherKind_ComesBackByteForByte) {
    if (!OnPath("python3"))
        GTEST_SKIP() << "python3 is not installed; it writes the samples";
    TTempFolder folder;
    const std::string path = folder.Path("data.gz");
    ASSERT_EQ(RunProgram({"python3", COFFERLY_SAMPLE_MAKER, "zip", path, "x"}), 0);
    const TBytes original = ReadBytes(path);
    RunJob(path, RightLockString, nullptr);
    std::filesystem::remove(path);
    TFormatCheck check;
    EXPECT_EQ(JobErrorCode(path + ".CFY", RightLockString, &check), 0);
    EXPECT_EQ(ReadBytes(path), original);
}

// An old Word document saved under .docx is read as the OLE file its content is, not refused for
// holding no ZIP archive.
TEST(FormatMisnamedFile, OleDocumentUnderAZipFamilyName_ComesBackByteForByte) {
    if (!OnPath("python3"))
        GTEST_SKIP() << "python3 is not installed; it writes the samples";
    TTempFolder folder;
    const std::string path = folder.Path("report.docx");
    const TBytes original = MakeSample("ole", path, RightLockString);
    RunJob(path, RightLockString, nullptr);
    std::filesystem::remove(path);
    TFormatCheck check;

    RunJob(path + ".CFY", RightLockString, &check);

    EXPECT_EQ(ReadBytes(path), original);
    ASSERT_NE(check.Passed(), nullptr);
    EXPECT_EQ(check.Passed()->Kind, "OLE");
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

// A file of another kind under a misleading name (a RIFF MIDI song saved as .png, a web page saved
// as .pdf, a tar archive named .tgz) is no sign of a wrong lock string: it comes back as any file
// of a kind no reader knows does, and is not refused.
TEST(FormatMisnamedFile, OfAnotherKind_ComesBackWhole) {
    const struct {
        const char* Name;
        std::string Head;
    } cases[] = {
        {"image.png", std::string("RIFF\x10\0\0\0RMIDdata", 16)},
        {"paper.pdf", "<!DOCTYPE html><html><body>Not found</body></html>\n"},
        {"backup.tgz", std::string("etc/\0\0\0\0\0\0\0\0", 12)},
        {"letter.docx", "Dear Ms Lee,\nthank you for your letter of May 2.\n"},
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
} // namespace cofferly::test
