#include "ZipBytes.h"
#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/CheckJob.h"
#include "support/MistypedLockString.h"
#include "support/SampleCache.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

constexpr int MissingTool = 77;

// What the check must give back of an archive.
enum class TKept {
    kArchive,     // the archive byte for byte
    kDeclaredEnd, // the archive and the key bytes up to where its comment is declared to end
};

struct TEdgeRow {
    const char* Name;
    const char* Kind; // in make_edge_archive.py
    const char* LockString;
    // How many of the archive's last bytes the maker chose to equal the key bytes at their places.
    std::size_t KeyBytesAtEnd;
    // What `unzip -t` answers: 1 warns of bytes in front, 81 skips an entry it cannot unpack and
    // finds the others whole.
    int UnzipStatus;
    TKept Kept = TKept::kArchive;
};

void PrintTo(const TEdgeRow& row, std::ostream* os) {
    *os << row.Name;
}

// An archive at an edge of the check, made with Info-ZIP's zip or Python's zipfile and locked
// with the row's lock string into data.zip.CFY, data.zip itself gone again.
class ZipArchiveEdge : public ::testing::TestWithParam<TEdgeRow> {
protected:
    void SetUp() override {
        const int status =
            RunSampleMaker(COFFERLY_EDGE_ARCHIVE_MAKER, GetParam().Kind, archivePath_, lockString_);
        if (status == MissingTool)
            GTEST_SKIP() << "zip is not installed; it writes this archive";
        ASSERT_EQ(status, 0) << "the maker could not write " << GetParam().Kind;
        original_ = ReadBytes(archivePath_);
        RunJob(archivePath_, lockString_, nullptr);
        std::filesystem::remove(archivePath_);
    }

    TBytes Expected() const {
        return GetParam().Kept == TKept::kArchive ? original_
                                                  : UpToDeclaredEnd(original_, lockString_);
    }

    std::string lockString_ = GetParam().LockString;
    TTempFolder folder_;
    std::string archivePath_ = folder_.Path("data.zip");
    TBytes original_;
};

TEST_P(ZipArchiveEdge, RightLockString_GivesEveryByteTheArchiveDeclares) {
    for (const bool verifyEntries : {false, true}) {
        TFormatCheck check({.VerifyZip = verifyEntries});
        RunJob(archivePath_ + ".CFY", lockString_, &check);
        const TBytes unlocked = ReadBytes(archivePath_);
        EXPECT_EQ(unlocked.size(), Expected().size()) << "VerifyEntries " << verifyEntries;
        EXPECT_TRUE(unlocked == Expected()) << "VerifyEntries " << verifyEntries;
    }
}

TEST_P(ZipArchiveEdge, MistypedLockString_IsRefused) {
    TFormatCheck check;
    for (const std::string& typed :
         {Mistyped(lockString_, 0), Mistyped(lockString_, lockString_.size() - 1)})
        EXPECT_EQ(JobErrorCode(archivePath_ + ".CFY", typed, &check), ioNotValidFormat) << typed;
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"data.zip.CFY"});
}

// The rows are only worth their name when the archive is what the row says: its last bytes the
// key bytes at their places, and read by unzip as the row says.
TEST_P(ZipArchiveEdge, Original_IsWhatTheRowSays) {
    const std::size_t count = GetParam().KeyBytesAtEnd;
    ASSERT_GE(original_.size(), count);
    for (std::size_t at = original_.size() - count; at < original_.size(); ++at) {
        EXPECT_EQ(original_[at], KeyByteAt(lockString_, at % 4096)) << "at " << at;
    }
    if (GetParam().Kept == TKept::kDeclaredEnd) {
        EXPECT_GT(DeclaredEnd(original_), original_.size());
    }
    if (!OnPath("unzip")) {
        GTEST_SKIP() << "unzip is not installed";
    }
    EXPECT_EQ(RunProgram({"unzip", "-tqq", folder_.Write("original.zip", original_)}),
              GetParam().UnzipStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Check, ZipArchiveEdge,
    ::testing::Values(TEdgeRow{"CommentEndingInOneKeyByte", "comment-ends-in-one-key-byte",
                               "Correct Horse 7", 1, 0},
                      TEdgeRow{"CommentEndingInTwoKeyBytes", "comment-ends-in-two-key-bytes",
                               "Correct Horse 7", 2, 0},
                      TEdgeRow{"CommentEndingInFiveKeyBytes", "comment-ends-in-five-key-bytes",
                               "Correct Horse 7", 5, 0},
                      TEdgeRow{"CommentEndingInAKeyByteOfAShortLockString",
                               "comment-ends-in-one-key-byte", "Secret7", 1, 0},
                      TEdgeRow{"CommentEndingInAKeyByteOfALongLockString",
                               "comment-ends-in-one-key-byte",
                               "a lock string of many words, typed with care", 1, 0},
                      TEdgeRow{"Zip64EndRecordAndACommentEndingInAKeyByte",
                               "zip64-comment-ends-in-a-key-byte", "Correct Horse 7", 1, 0},
                      TEdgeRow{"SelfExtractorWithACommentEndingInAKeyByte",
                               "self-extractor-comment-ends-in-a-key-byte", "Correct Horse 7", 1,
                               1},
                      TEdgeRow{"CommentDeclaredPastTheLastBlock", "comment-declared-past-the-block",
                               "Correct Horse 7", 0, 0, TKept::kDeclaredEnd},
                      TEdgeRow{"StoredEntryMarkedAsMethod99", "stored-entry-of-method-99",
                               "Correct Horse 7", 0, 81},
                      TEdgeRow{"DeflatedEntryMarkedAsMethod97", "deflated-entry-of-method-97",
                               "Correct Horse 7", 0, 81}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace cofferly
