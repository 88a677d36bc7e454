/*
 * Locks archives of many layouts and unlocks them again, to show that the check lets real archives
 * through whole and refuses wrong lock strings. The fixture makes each archive, keeps its bytes
 * for comparison, locks it without a check and removes it, so each test starts with the bag alone.
 * The tests then unlock that bag with the right or a wrong lock string and look at both the bytes
 * and the folder. A last test has ZIP tools read the original, so that a row cannot pass on an
 * archive that is itself unreadable.
 */
#include "ZipBytes.h"
#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/CheckJob.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

struct TArchiveRow {
    // This becomes the test's name in GoogleTest, so it must be unique and hold only letters,
    // digits or underscores.
    const char* Name;
    const char* Kind;
    // The program that writes the kind besides python3, if any.
    const char* Writer = nullptr;
    // The archive's comment is declared longer than the bytes there: the bag cannot tell it from a
    // comment that ends in key bytes, and the key bytes up to the declared end come back with it.
    bool KeepsDeclaredComment = false;
};

// GoogleTest finds this through the argument's namespace and prints the name instead of the
// struct's raw bytes.
void PrintTo(const TArchiveRow& row, std::ostream* os) {
    *os << row.Name;
}

// A real archive locked into data.zip.CFY, with data.zip itself gone again.
class ZipArchiveUnlock : public ::testing::TestWithParam<TArchiveRow> {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so no test works on an archive that
        // was not made.
        if (GetParam().Writer != nullptr && !OnPath(GetParam().Writer))
            GTEST_SKIP() << GetParam().Writer << " is not installed; it writes this kind";
        original_ = MakeArchive(GetParam().Kind, archivePath_, RightLockString);
        // The null pointer stands for no check, so the bag does not depend on the code under test.
        RunJob(archivePath_, RightLockString, nullptr);
        std::filesystem::remove(archivePath_);
    }

    // Requires the refusal to carry the code, the exact message and the path of the output, not
    // that of the bag. A missing exception is recorded without throwing, so the caller's loop goes
    // on to its next lock string.
    void ExpectRefused(std::string_view lockString) {
        TFormatCheck check;
        try {
            RunJob(bagPath_, lockString, &check);
            ADD_FAILURE() << "no EInOutError with lock string " << lockString;
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), ioNotValidFormat) << lockString;
            EXPECT_STREQ(error.what(), "Not a valid ZIP archive: the lock string may be wrong");
            EXPECT_EQ(error.Path(), archivePath_);
        }
    }

    // Members are initialised in this order, so the folder must stay ahead of the paths made from
    // it.
    TTempFolder folder_;
    std::string archivePath_ = folder_.Path("data.zip");
    std::string bagPath_ = folder_.Path("data.zip.CFY");
    TBytes original_;
};

TEST_P(ZipArchiveUnlock, RightLockString_GivesTheArchiveBackByteForByte) {
    // A comment declared 32 bytes too long is followed by key bytes up to the declared end, so the
    // original alone would be too short to compare with.
    const TBytes expected =
        GetParam().KeepsDeclaredComment ? UpToDeclaredEnd(original_, RightLockString) : original_;
    // The second turn unlocks over the first turn's output, so replacing an existing file is
    // covered as well.
    for (const bool verifyEntries : {false, true}) {
        TFormatCheck check({.VerifyZip = verifyEntries});
        RunJob(bagPath_, RightLockString, &check);
        const TBytes unlocked = ReadBytes(archivePath_);
        // The sizes are compared on their own because the byte comparison below reports only true
        // or false.
        EXPECT_EQ(unlocked.size(), expected.size()) << "VerifyEntries " << verifyEntries;
        EXPECT_TRUE(unlocked == expected) << "VerifyEntries " << verifyEntries;
    }
    // The full list of names shows that no temporary file stays behind.
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"data.zip", "data.zip.CFY"}));
}

TEST_P(ZipArchiveUnlock, WrongLockString_FailsWithoutWritingAnything) {
    for (const std::string_view lockString : WrongLockStrings)
        ExpectRefused(lockString);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"data.zip.CFY"});
}

TEST_P(ZipArchiveUnlock, WrongLockString_KeepsTheFileUnderTheOutputName) {
    // The earlier file has content of its own, so any write to it before the refusal would show in
    // the comparison.
    const TBytes earlier = SampleBytes(5000, 9);
    folder_.Write("data.zip", earlier);
    for (const std::string_view lockString : WrongLockStrings)
        ExpectRefused(lockString);
    EXPECT_EQ(ReadBytes(archivePath_), earlier);
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"data.zip", "data.zip.CFY"}));
}

// The rows are only worth their name when the ZIP tools read the archive as it was made: unzip
// (which warns, exit status 1, of bytes in front, a disk number or an empty archive, and reads on),
// Python's zipfile testing every entry, and bsdtar listing it.
TEST_P(ZipArchiveUnlock, Original_IsReadByTheZipTools) {
    // SetUp removed the archive from disk, so the tools get a fresh copy of the bytes kept in
    // memory.
    const std::string original = folder_.Write("original.zip", original_);
    int tried = 0;
    if (OnPath("unzip")) {
        ++tried;
        EXPECT_LE(RunProgram({"unzip", "-tqq", original}), 1) << "unzip";
    }
    if (OnPath("bsdtar")) {
        ++tried;
        EXPECT_EQ(RunProgram({"bsdtar", "-tf", original}), 0) << "bsdtar";
    }
    ++tried;
    // testzip gives None when every entry is whole, which exits with 0; the name of a bad entry,
    // or an exception on opening, exits with 1.
    EXPECT_EQ(RunProgram({"python3", "-c",
                          "import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip())",
                          original}),
              0)
        << "python3";
    // The skip comes last, so the tools that are there have been tried and their failures already
    // count.
    if (tried < 3)
        GTEST_SKIP() << "unzip or bsdtar is not installed; python3 alone read the archive";
}

INSTANTIATE_TEST_SUITE_P(
    Check, ZipArchiveUnlock,
    ::testing::Values(
        TArchiveRow{"Ordinary", "ordinary"}, TArchiveRow{"WithComment", "comment"},
        TArchiveRow{"WholeBlocksLong", "block-multiple"}, TArchiveRow{"Empty", "empty"},
        TArchiveRow{"Zip64Entry", "zip64-entry"},
        TArchiveRow{"ThreeThousandEntries", "many-entries"},
        TArchiveRow{"Zip64EndRecordFromZipFz", "zip64-end-record", "zip"},
        TArchiveRow{"Zip64LayoutWithPlainFieldsAllOnes", "zip64-layout"},
        TArchiveRow{"DataDescriptorWithSizesFromBsdtar", "bsdtar-descriptor", "bsdtar"},
        TArchiveRow{"DataDescriptorsFromZipToAPipe", "zip-to-pipe", "zip"},
        TArchiveRow{"LocalVersionsDiffer", "local-version-differs"},
        TArchiveRow{"LocalTimesDiffer", "local-time-differs"},
        TArchiveRow{"DuplicateNames", "duplicate-names"},
        TArchiveRow{"TrailingZerosToWhole10240ByteBlocks", "trailing-zeros"},
        TArchiveRow{"TrailingNewline", "trailing-newline"},
        TArchiveRow{"TrailingCtrlZ", "trailing-ctrl-z"},
        TArchiveRow{"TrailingJunk", "trailing-junk"},
        TArchiveRow{"UnadjustedSelfExtractor", "self-extractor"},
        TArchiveRow{"MultiDiskEndRecord", "multi-disk"},
        TArchiveRow{"ExtraFieldPadding", "extra-padding"},
        TArchiveRow{"CommentDeclaredOneByteLongerThanThere", "comment-overshoot-1", nullptr, true},
        TArchiveRow{"CommentDeclared32BytesLongerThanThere", "comment-overshoot-32", nullptr, true},
        TArchiveRow{"EndingInKeyBytes", "key-bytes-at-end"},
        TArchiveRow{"EndRecordSignatureInComment", "record-in-comment"}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace cofferly
