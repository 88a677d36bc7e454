/*
 * Checks how a path alone decides between locking and unlocking and what the output is called. One
 * table of names drives two tests: the first calls the naming functions directly, the second runs
 * a job on a fake layer and looks for the same mode and output there. Names under four characters
 * have their own suite, since a job given one ends before it chooses a mode.
 */
#include "engine/Naming.h"

#include "FakeFileLayer.h"
#include "JobHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <string>

namespace cofferly {
namespace {

using namespace test;

struct TNameRow {
    const char* Name;
    std::string Path;
    TLockMode Mode;
    std::string Output;
};

void PrintTo(const TNameRow& row, std::ostream* os) {
    *os << row.Name;
}

const TNameRow NameRows[] = {
    {"PlainName", "data.zip", lmLock, "data.zip.CFY"},
    {"LowerCaseBag", "data.zip.cfy", lmUnlock, "data.zip"},
    {"CapitalisedBag", "data.zip.Cfy", lmUnlock, "data.zip"},
    {"UpperCaseBag", "data.zip.CFY", lmUnlock, "data.zip"},
    {"MixedCaseBag", "data.zip.cFy", lmUnlock, "data.zip"},
    {"BagOfABag", "data.CFY.CFY", lmUnlock, "data.CFY"},
    {"BagThenBlank", "data.CFY ", lmLock, "data.CFY .CFY"},
    {"NoDot", "data_CFY", lmLock, "data_CFY.CFY"},
    {"ThreeLettersOnly", "dataCFY", lmLock, "dataCFY.CFY"},
    {"ExactlyFourCharacters", "a.bc", lmLock, "a.bc.CFY"},
    {"ExactlyFourCharactersBag", "a.cfy", lmUnlock, "a"},
    {"FolderPath", "/home/user/my files/report.pdf", lmLock, "/home/user/my files/report.pdf.CFY"},
    {"AccentedCapitalY", "data.CF\xDD", lmLock, "data.CF\xDD.CFY"},
    {"AccentedSmallY", "data.cf\xFF", lmLock, "data.cf\xFF.CFY"},
    {"Utf8AccentedC",
     "data.\xC3\x87"
     "FY",
     lmLock,
     "data.\xC3\x87"
     "FY.CFY"},
    {"AccentedNameBag", "r\xE9sum\xE9.cfy", lmUnlock, "r\xE9sum\xE9"},
};

class Naming : public ::testing::TestWithParam<TNameRow> {};

TEST_P(Naming, DecidesTheModeAndTheOutputPath) {
    const TNameRow& row = GetParam();
    EXPECT_EQ(DecideMode(row.Path), row.Mode);
    EXPECT_EQ(OutputPathFor(row.Path, row.Mode), row.Output);
}

TEST_P(Naming, JobReportsThatModeAndWritesThatOutput) {
    const TNameRow& row = GetParam();
    TJobHarness harness;
    TFakeFileLayer layer(harness.Journal);
    // One whole block, so that the output is 4096 bytes in both directions, with no fill when
    // locking.
    layer.AddFile(row.Path, SampleBytes(4096));

    harness.Run(layer, row.Path);

    ASSERT_FALSE(harness.Journal.empty());
    EXPECT_EQ(harness.Journal.front(), "ModeChosen(" + ModeName(row.Mode) + ", " + row.Path + ")");
    EXPECT_EQ(harness.Journal.back(), "JobEnded(false, " + ModeName(row.Mode) + ")");
    EXPECT_EQ(harness.Flags.Mode, row.Mode);
    EXPECT_TRUE(layer.Exists(row.Output));
    EXPECT_EQ(layer.SizeOf(row.Output), 4096);
}

INSTANTIATE_TEST_SUITE_P(Names, Naming, ::testing::ValuesIn(NameRows),
                         [](const auto& info) { return std::string(info.param.Name); });

// Four characters are just enough to be a bag name, and dropping them leaves nothing.
TEST(Naming, BagExtensionAlone_IsUnlockedIntoAnEmptyName) {
    EXPECT_EQ(DecideMode(".CFY"), lmUnlock);
    EXPECT_EQ(OutputPathFor(".CFY", lmUnlock), "");
}

class ShortName : public ::testing::TestWithParam<std::string> {};

// Both modes are tried as the starting value, so a job that set either one by itself would fail in
// one of the two rounds.
TEST_P(ShortName, EndsTheJobAsHaltedWithoutTouchingAFile_ModeUnchanged) {
    for (const TLockMode mode : {lmLock, lmUnlock}) {
        SCOPED_TRACE(ModeName(mode));
        TJobHarness harness;
        harness.Flags.Mode = mode;
        TFakeFileLayer layer(harness.Journal);
        // The file exists under the short name, so a missing input cannot be what ends the job.
        layer.AddFile(GetParam(), SampleBytes(10));

        harness.Run(layer, GetParam());

        // No ModeChosen entry: the job ends before that report.
        const std::vector<std::string> expected = {"SetupDone",
                                                   "JobEnded(true, " + ModeName(mode) + ")"};
        EXPECT_EQ(harness.Journal, expected);
        EXPECT_FALSE(harness.Flags.Running);
        EXPECT_TRUE(harness.Flags.Halted);
        EXPECT_EQ(harness.Flags.Mode, mode);
        EXPECT_TRUE(layer.OpenPaths().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ShortName, ::testing::Values("", "a", "ab", "abc", ".CF", "CFY"),
                         [](const auto& info) {
                             // The index keeps the names unique, since abc, .CF and CFY would all
                             // be Length3. The values themselves cannot serve, as a test name may
                             // not hold a dot.
                             return "Length" + std::to_string(info.param.size()) + "_" +
                                    std::to_string(info.index);
                         });

} // namespace
} // namespace cofferly
