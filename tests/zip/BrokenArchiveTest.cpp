/*
 * Feeds the check archives that each have one structural fault, and confirms with an outside ZIP
 * tool that the fault is real. The fixture writes the broken archive and keeps its bytes; one test
 * hands the check their unlocked form in memory, the other runs the row's tool on the file. No job
 * runs, so a refusal can come only from the check itself.
 */
#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/MemoryOutput.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

constexpr std::string_view LockString = "Secret7";

struct TBrokenRow {
    const char* Name;
    const char* Kind;
    // A ZIP tool that refuses the archive too, and the least exit status by which it does.
    const char* Refuser;
    // For unzip this is 2, since its status 1 is a mere warning, after which it reads on.
    int RefusalStatus;
};

void PrintTo(const TBrokenRow& row, std::ostream* os) {
    *os << row.Name;
}

std::vector<std::string> RefuserCommand(const std::string& tool, const std::string& path) {
    if (tool == "python3")
        return {"python3", "-c",
                "import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip())", path};
    if (tool == "unzip")
        return {"unzip", "-tqq", path};
    // Any name other than the two above ends up here, so a row with a new tool needs a branch of
    // its own.
    return {"bsdtar", "-tf", path};
}

// An archive with one part of its structure broken, unlocked with the right lock string: the
// check refuses it as a ZIP tool does, and cuts nothing.
class BrokenArchive : public ::testing::TestWithParam<TBrokenRow> {
protected:
    // The file stays at path_, because the second test gives it to the tool.
    void SetUp() override { archive_ = MakeArchive(GetParam().Kind, path_, LockString); }

    TTempFolder folder_;
    std::string path_ = folder_.Path("broken.zip");
    TBytes archive_;
};

TEST_P(BrokenArchive, IsRefused) {
    // This is what the right lock string yields, so the broken structure is the only ground for a
    // refusal.
    TMemoryOutput output(ExpectedUnlocked(archive_, LockString));
    TFormatCheck check;

    try {
        // The path serves as the output's name, and its .zip ending puts it in the ZIP family.
        check.Check(output, path_, lmUnlock, MakeKeyBlock(MakeKeyString(LockString)));
        ADD_FAILURE() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioNotValidFormat);
    }
    // A cut here would mean the output had been shortened on the word of a structure that was then
    // refused.
    EXPECT_EQ(output.Cuts, 0);
}

TEST_P(BrokenArchive, IsRefusedByAZipToolToo) {
    if (!OnPath(GetParam().Refuser))
        GTEST_SKIP() << GetParam().Refuser << " is not installed";
    // A higher status is a refusal too, so the row's number is a lower bound.
    EXPECT_GE(RunProgram(RefuserCommand(GetParam().Refuser, path_)), GetParam().RefusalStatus);
}

INSTANTIATE_TEST_SUITE_P(
    Check, BrokenArchive,
    ::testing::Values(
        TBrokenRow{"LocalNameDiffersFromTheCentralOne", "broken-local-name", "python3", 1},
        TBrokenRow{"LocalSignatureMissing", "broken-local-signature", "python3", 1},
        TBrokenRow{"EntryCountDiffers", "broken-count", "unzip", 2},
        TBrokenRow{"DirectoryOffsetOffByOne", "broken-directory-offset", "python3", 1},
        TBrokenRow{"LastEntryRunsPastTheDirectory", "broken-entry-length", "bsdtar", 1},
        TBrokenRow{"EntryDataRunsIntoTheDirectory", "broken-compressed-size", "bsdtar", 1},
        TBrokenRow{"LocalOffsetMissesTheHeader", "broken-local-offset", "python3", 1},
        TBrokenRow{"CutShort", "broken-truncated", "python3", 1}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace cofferly
