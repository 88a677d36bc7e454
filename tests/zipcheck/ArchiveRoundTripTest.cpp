/*
 * Locks archives of several shapes and unlocks them again under the ZIP check, with the right lock
 * string and with wrong ones. The fixture leaves only the bag in the folder, so a data.zip found
 * later was written by an unlocking job or by the test itself. Listing the folder at the end of a
 * test also catches files left behind under other names.
 */
#include "ZipJob.h"
#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/TempFolder.h"
#include "zipcheck/ZipCheck.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

// Mistyped in one place, in the letter case of one character, and altogether different.
constexpr std::string_view WrongLockStrings[] = {"Secret8", "secret7", "Another lock"};

// Name becomes part of the test's name, so it has to be unique and free of spaces and punctuation;
// Kind selects the archive that MakeArchive builds.
struct TArchiveRow {
    const char* Name;
    const char* Kind;
};

void PrintTo(const TArchiveRow& row, std::ostream* os) {
    *os << row.Name;
}

// A real archive locked into data.zip.CFY, with data.zip itself gone again.
class ZipArchiveUnlock : public ::testing::TestWithParam<TArchiveRow> {
protected:
    void SetUp() override {
        // The bytes are kept here because the file itself is removed below, and the round trip is
        // compared with them.
        original_ = MakeArchive(GetParam().Kind, archivePath_, RightLockString);
        RunJob(archivePath_, RightLockString, nullptr);
        std::filesystem::remove(archivePath_);
    }

    // Unlocks the bag and expects the check's own error, which names the output path and not the
    // bag. ADD_FAILURE, unlike FAIL, does not return from the function.
    void ExpectRefused(std::string_view lockString) {
        TZipCheck check;
        try {
            RunJob(bagPath_, lockString, &check);
            ADD_FAILURE() << "no EInOutError with lock string " << lockString;
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), ioNotValidArchive) << lockString;
            EXPECT_STREQ(error.what(), "Not a valid ZIP archive: the lock string may be wrong");
            EXPECT_EQ(error.Path(), archivePath_);
        }
    }

    // Declared before the two paths, whose initialisers call it.
    TTempFolder folder_;
    std::string archivePath_ = folder_.Path("data.zip");
    std::string bagPath_ = folder_.Path("data.zip.CFY");
    TBytes original_;
};

TEST_P(ZipArchiveUnlock, RightLockString_GivesTheArchiveBackByteForByte) {
    // The second pass runs with the first pass's data.zip still in place, so it also covers
    // unlocking over an existing file.
    for (const bool verifyEntries : {false, true}) {
        TZipCheck check({.VerifyEntries = verifyEntries});
        RunJob(bagPath_, RightLockString, &check);
        const TBytes unlocked = ReadBytes(archivePath_);
        EXPECT_EQ(unlocked.size(), original_.size()) << "VerifyEntries " << verifyEntries;
        // EXPECT_TRUE keeps a mismatch from printing the archives' bytes; the size comparison
        // above already shows a cut in the wrong place.
        EXPECT_TRUE(unlocked == original_) << "VerifyEntries " << verifyEntries;
    }
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"data.zip", "data.zip.CFY"}));
}

TEST_P(ZipArchiveUnlock, WrongLockString_FailsWithoutWritingAnything) {
    for (const std::string_view lockString : WrongLockStrings)
        ExpectRefused(lockString);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"data.zip.CFY"});
}

TEST_P(ZipArchiveUnlock, WrongLockString_KeepsTheFileUnderTheOutputName) {
    const TBytes earlier = SampleBytes(5000, 9);
    folder_.Write("data.zip", earlier);
    for (const std::string_view lockString : WrongLockStrings)
        ExpectRefused(lockString);
    EXPECT_EQ(ReadBytes(archivePath_), earlier);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"data.zip", "data.zip.CFY"}));
}

INSTANTIATE_TEST_SUITE_P(
    Check, ZipArchiveUnlock,
    ::testing::Values(TArchiveRow{"Ordinary", "ordinary"}, TArchiveRow{"WithComment", "comment"},
                      TArchiveRow{"WholeBlocksLong", "block-multiple"},
                      TArchiveRow{"Empty", "empty"}, TArchiveRow{"Zip64Entry", "zip64-entry"},
                      TArchiveRow{"Zip64EndRecord", "zip64-end-record"},
                      TArchiveRow{"EndingInKeyBytes", "key-bytes-at-end"},
                      TArchiveRow{"EndRecordSignatureInComment", "record-in-comment"}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace cofferly
