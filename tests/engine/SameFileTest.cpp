/*
 * Runs whole jobs on inputs whose derived output path cannot be used: a link back to the input, or
 * a path with nothing before the extension. Each test expects an EInOutError and then checks that
 * the folder holds the same names and the input the same bytes. Where the journal is compared, it
 * ends with OutputNamed, so the job has to fail before it reports SetupDone.
 */
#include "JobHarness.h"
#include "ProcessState.h"
#include "engine/InOutError.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

// Output paths that would cut the input itself, or that name no file at all.

struct TLinkRow {
    const char* Name;
    std::string InputName;
    std::string OutputName;
    TLockMode Mode;
    bool Symbolic;
};

void PrintTo(const TLinkRow& row, std::ostream* os) {
    *os << row.Name;
}

class OutputLinkedToInput : public ::testing::TestWithParam<TLinkRow> {};

TEST_P(OutputLinkedToInput, FailsBeforeTheOutputIsCut_InputUntouched) {
    const TLinkRow& row = GetParam();
    TTempFolder folder;
    const std::vector<std::uint8_t> source = SampleBytes(8192);
    const std::string input = folder.Write(row.InputName, source);
    const std::string output = folder.Path(row.OutputName);
    // Either kind of link has a path that differs from the input's, so comparing the two path
    // strings would not reveal that they lead to one file.
    if (row.Symbolic)
        std::filesystem::create_symlink(input, output);
    else
        std::filesystem::create_hard_link(input, output);
    const std::vector<std::string> namesBefore = folder.Names();
    TJobHarness harness;

    try {
        harness.Run(input);
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioSameFile);
        EXPECT_EQ(std::string(error.what()), "Input and output are the same file");
    }

    // The 8192 bytes of the source make two blocks of 4096, hence InputOpened(2).
    const std::vector<std::string> expected = {"ModeChosen(" + ModeName(row.Mode) + ", " + input +
                                                   ")",
                                               "InputOpened(2)", "OutputNamed(" + output + ")"};
    EXPECT_EQ(harness.Journal, expected);
    EXPECT_EQ(ReadBytes(input), source);
    EXPECT_EQ(folder.Names(), namesBefore);
    // A job that fails with an exception leaves Running set; clearing it is not part of the
    // failure.
    EXPECT_TRUE(harness.Flags.Running);
}

// The last row has its extension in lower case and still expects lmUnlock, so the mode must not
// depend on the letter case of the extension.
INSTANTIATE_TEST_SUITE_P(
    Job, OutputLinkedToInput,
    ::testing::Values(TLinkRow{"LockSymbolic", "data.bin", "data.bin.CFY", lmLock, true},
                      TLinkRow{"LockHard", "data.bin", "data.bin.CFY", lmLock, false},
                      TLinkRow{"UnlockSymbolic", "data.bin.CFY", "data.bin", lmUnlock, true},
                      TLinkRow{"UnlockHard", "data.bin.cfy", "data.bin", lmUnlock, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Job, BagExtensionAloneAsInput_FailsAsInvalidFilenameCreatingNothing) {
    TTempFolder folder;
    const std::vector<std::uint8_t> source = SampleBytes(8192);
    folder.Write(".CFY", source);
    // The input has to be the bare relative name: taking the extension off ".CFY" then leaves an
    // empty output path, which the journal shows as "OutputNamed()".
    TScopedWorkingFolder inFolder(folder.Root());
    TJobHarness harness;

    try {
        harness.Run(".CFY");
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioInvalidFilename);
        EXPECT_EQ(std::string(error.what()), "Invalid filename");
    }

    const std::vector<std::string> expected = {"ModeChosen(lmUnlock, .CFY)", "InputOpened(2)",
                                               "OutputNamed()"};
    EXPECT_EQ(harness.Journal, expected);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{".CFY"});
    EXPECT_EQ(ReadBytes(folder.Path(".CFY")), source);
}

// With a folder in front, the path without its extension is not empty but ends in the folder's
// separator, so a check for an empty string alone would let it through.
TEST(Job, BagExtensionAloneInAFolderPath_FailsCreatingNothing) {
    TTempFolder folder;
    const std::vector<std::uint8_t> source = SampleBytes(100);
    const std::string input = folder.Write(".CFY", source);
    TJobHarness harness;

    EXPECT_THROW(harness.Run(input), EInOutError);

    EXPECT_EQ(folder.Names(), std::vector<std::string>{".CFY"});
    EXPECT_EQ(ReadBytes(input), source);
}

} // namespace
} // namespace cofferly
