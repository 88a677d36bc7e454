/*
 * Checks that a job asked to stop finishes the block it is in, then throws its output away and
 * still reports its end. The stop is planted in the observer at a chosen block, or comes through
 * the LateStop setting while the output is synced. On the fake layer the journal shows the exact
 * order of file operations and reports; the last test repeats the stop on real files and looks at
 * what is left in the folder.
 */
#include "FakeFileLayer.h"
#include "FakeJournal.h"
#include "JobHarness.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

struct TStopRow {
    const char* Name;
    std::string Input;
    std::string Output;
    TLockMode Mode;
    std::size_t Size;
    // Counted from 0, so 2 is the last block of a 10000-byte input.
    std::int64_t StopBlock;
};

void PrintTo(const TStopRow& row, std::ostream* os) {
    *os << row.Name;
}

class StopDuringBlock : public ::testing::TestWithParam<TStopRow> {};

TEST_P(StopDuringBlock, WritesThatBlock_ClosesTheInput_ThenThrowsTheOutputAway) {
    const TStopRow& row = GetParam();
    TJobHarness harness;
    TFakeFileLayer layer(harness.Journal);
    const std::vector<std::uint8_t> source = SampleBytes(row.Size);
    layer.AddFile(row.Input, source);
    harness.Observer.AtBlock(row.StopBlock, [&harness] { Stop(harness.Flags); });

    harness.Run(layer, row.Input);

    const auto inputBlocks = static_cast<std::int64_t>(row.Size / 4096);
    std::vector<std::string> expected =
        FakeSetupJournal(row.Mode, row.Input, row.Output, inputBlocks);
    // The stop block is included with its write and end test: a stop at block 1 gives two full
    // passes and no third.
    for (std::int64_t block = 0; block <= row.StopBlock; ++block)
        Append(expected, FakeBlockJournal(row.Input, row.Output, block));
    Append(expected, FakeEndJournal(row.Mode, row.Input, row.Output, true));
    EXPECT_EQ(harness.Journal, expected);
    EXPECT_FALSE(layer.Exists(row.Output));
    EXPECT_TRUE(layer.OpenPaths().empty());
    EXPECT_EQ(layer.TemporaryFiles(), 0);
    EXPECT_EQ(layer.BytesOf(row.Input), source);
    EXPECT_FALSE(harness.Flags.Running);
    EXPECT_TRUE(harness.Flags.Halted);
    EXPECT_EQ(harness.Flags.Mode, row.Mode);
}

// Where the stop falls in the last block the loop would end there anyway, yet the stop must still
// keep the output from being put in place. The unlocking row needs a size of whole blocks, here
// three, or the job would refuse the input.
INSTANTIATE_TEST_SUITE_P(
    Job, StopDuringBlock,
    ::testing::Values(TStopRow{"OnlyBlock", "input", "input.CFY", lmLock, 100, 0},
                      TStopRow{"FirstOfThree", "input", "input.CFY", lmLock, 10000, 0},
                      TStopRow{"SecondOfThree", "input", "input.CFY", lmLock, 10000, 1},
                      TStopRow{"LastOfThree", "input", "input.CFY", lmLock, 10000, 2},
                      TStopRow{"LastOfTwoWhole", "input", "input.CFY", lmLock, 8192, 1},
                      TStopRow{"FirstWhileUnlocking", "input.CFY", "input", lmUnlock, 12288, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// A stop that comes outside ProcessEvents (a signal while the output is synced) is asked for once
// the output is durable, and still throws it away: the output's name keeps what it held.
TEST(StopAfterTheLastBlock, WhileTheOutputIsSynced_ThrowsTheOutputAway) {
    TJobHarness harness;
    TFakeFileLayer layer(harness.Journal);
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    layer.AddFile("input", SampleBytes(5000));
    layer.AddFile("input.CFY", old);
    // True only while the sync is the newest journal entry, so a question put at an earlier step
    // gets false and the job goes on.
    harness.Settings.LateStop = [&harness] { return harness.Journal.back() == "sync input.CFY"; };

    harness.Run(layer, "input");

    std::vector<std::string> expected = FakeSetupJournal(lmLock, "input", "input.CFY", 1);
    Append(expected, FakeBlockJournal("input", "input.CFY", 0));
    Append(expected, FakeBlockJournal("input", "input.CFY", 1));
    // FakeEndJournal does not fit here, because this stopped job has a sync before its discard.
    Append(expected,
           {"close input", "sync input.CFY", "discard input.CFY", "JobEnded(true, lmLock)"});
    EXPECT_EQ(harness.Journal, expected);
    EXPECT_EQ(layer.BytesOf("input.CFY"), old);
    EXPECT_EQ(layer.TemporaryFiles(), 0);
    EXPECT_TRUE(harness.Flags.Halted);
    EXPECT_FALSE(harness.Flags.Running);
}

TEST(StopDuringBlock, RealFiles_LeaveTheInputAloneAndNoOutputBehind) {
    for (const std::int64_t stopBlock : {0, 2}) {
        SCOPED_TRACE(stopBlock);
        TTempFolder folder;
        const std::vector<std::uint8_t> source = SampleBytes(10000);
        const std::string input = folder.Write("data.bin", source);
        TJobHarness harness;
        harness.Observer.AtBlock(stopBlock, [&harness] { Stop(harness.Flags); });

        harness.Run(input);

        // The system layer has no journal, so only reports are expected: one block's for a stop at
        // block 0, three blocks' for a stop at block 2. CompletedReports ends as an unstopped job
        // does, so its last entry is replaced.
        std::vector<std::string> expected =
            CompletedReports(lmLock, input, input + ".CFY", 2, stopBlock + 1);
        expected.back() = "JobEnded(true, lmLock)";
        EXPECT_EQ(harness.Journal, expected);
        // Neither a bag nor a temporary file may be left beside the input.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.bin"});
        EXPECT_EQ(ReadBytes(input), source);
    }
}

} // namespace
} // namespace cofferly
