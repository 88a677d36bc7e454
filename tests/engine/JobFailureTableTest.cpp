#include "FakeFileLayer.h"
#include "FakeJournal.h"
#include "JobHarness.h"
#include "engine/InOutError.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

// A two-block input (5000 bytes) whose job fails at one chosen file operation. The output's name
// holds an older file, which must come through every failure untouched, except where the new
// output has already been put in place.
const std::string Input = "input";
const std::string Output = "input.CFY";
const std::vector<std::uint8_t> OldOutput = {'o', 'l', 'd'};

struct TFailureRow {
    const char* Name;
    TFakeOperation Operation;
    std::int64_t CallIndex;
    // The journal entry of the failing call, and which of its occurrences fails (0 = first).
    std::string Entry;
    int Code;
    std::string Message;
    bool StopInLastBlock;
    // The running flag keeps the value it had at the failure: the end test clears it before the
    // files are closed.
    bool RunningAfter;
    // What stands under the output's name afterwards: the old file, or the whole new one.
    bool NewOutputInPlace;
    // A failure to write tells the observer the blocks that reached the output; -1 for none.
    std::int64_t BlocksWrittenReport = -1;
};

void PrintTo(const TFailureRow& row, std::ostream* os) {
    *os << row.Name;
}

// Every operation of a job over the two blocks, in order, up to JobEnded.
std::vector<std::string> FullJournal(bool stopInLastBlock) {
    std::vector<std::string> journal = FakeSetupJournal(lmLock, Input, Output, 1);
    Append(journal, FakeBlockJournal(Input, Output, 0));
    Append(journal, FakeBlockJournal(Input, Output, 1));
    Append(journal, FakeEndJournal(lmLock, Input, Output, stopInLastBlock));
    return journal;
}

// The full journal up to and including occurrence number occurrence of entry.
std::vector<std::string> JournalUpTo(const std::vector<std::string>& journal,
                                     const std::string& entry, std::int64_t occurrence) {
    auto at = journal.begin();
    for (; at != journal.end(); ++at) {
        if (*at == entry && occurrence-- == 0)
            break;
    }
    if (at == journal.end())
        throw std::logic_error("no such entry " + entry);
    return {journal.begin(), at + 1};
}

class FailingOperation : public ::testing::TestWithParam<TFailureRow> {};

TEST_P(FailingOperation, RaisesAtOnce_KeepingWhatStoodUnderTheOutputsName) {
    const TFailureRow& row = GetParam();
    TJobHarness harness;
    TFakeFileLayer layer(harness.Journal);
    const std::vector<std::uint8_t> source = SampleBytes(5000);
    layer.AddFile(Input, source);
    layer.AddFile(Output, OldOutput);
    layer.FailAt(row.Operation, row.CallIndex, row.Code);
    if (row.StopInLastBlock)
        harness.Observer.AtBlock(1, [&harness] { Stop(harness.Flags); });

    try {
        harness.Run(layer, Input);
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), row.Code);
        EXPECT_EQ(std::string(error.what()), row.Message);
    }

    std::vector<std::string> expected =
        JournalUpTo(FullJournal(row.StopInLastBlock), row.Entry, row.CallIndex);
    if (row.BlocksWrittenReport >= 0)
        Append(expected, {"size " + Output,
                          "BlockProgress(" + std::to_string(row.BlocksWrittenReport) + ")"});
    EXPECT_EQ(harness.Journal, expected);
    EXPECT_TRUE(layer.OpenPaths().empty());
    EXPECT_EQ(layer.TemporaryFiles(), 0);
    if (row.NewOutputInPlace) {
        EXPECT_EQ(layer.SizeOf(Output), 8192);
    } else {
        EXPECT_EQ(layer.BytesOf(Output), OldOutput);
    }
    EXPECT_EQ(layer.BytesOf(Input), source);
    EXPECT_EQ(harness.Flags.Running, row.RunningAfter);
    EXPECT_EQ(harness.Flags.Halted, row.StopInLastBlock);
    EXPECT_EQ(harness.Flags.Mode, lmLock);
}

INSTANTIATE_TEST_SUITE_P(
    Job, FailingOperation,
    ::testing::Values(
        TFailureRow{"OpenInput", foOpenInput, 0, "open input input", 5, "File access denied", false,
                    true, false},
        TFailureRow{"InputSize", foInputSize, 0, "size input", 32, "I/O error 32", false, true,
                    false},
        TFailureRow{"CreateOutput", foCreateOutput, 0, "create output input.CFY", 5,
                    "File access denied", false, true, false},
        TFailureRow{"OutputSizeFirstBlock", foOutputSize, 0, "size input.CFY", 4,
                    "Too many open files", false, true, false},
        TFailureRow{"OutputSizeSecondBlock", foOutputSize, 1, "size input.CFY", 4,
                    "Too many open files", false, true, false},
        TFailureRow{"WriteFirstBlock", foWrite, 0, "write input.CFY", 101, "Disk full", false, true,
                    false, 0},
        TFailureRow{"WriteSecondBlock", foWrite, 1, "write input.CFY", 28, "I/O error 28", false,
                    true, false, 1},
        TFailureRow{"EndTestFirstBlock", foEndTest, 0, "end test input", 32, "I/O error 32", false,
                    true, false},
        TFailureRow{"InputChangedAtItsEnd", foEndTest, 1, "end test input", 103,
                    "File changed while being read", false, true, false},
        TFailureRow{"ReadFirstBlock", foRead, 0, "read input", 5, "File access denied", false, true,
                    false},
        TFailureRow{"ReadSecondBlock", foRead, 1, "read input", 121, "I/O error 121", false, true,
                    false},
        TFailureRow{"CloseInput", foCloseInput, 0, "close input", 32, "I/O error 32", false, false,
                    false},
        TFailureRow{"SyncOutput", foSyncOutput, 0, "sync input.CFY", 121, "I/O error 121", false,
                    false, false, 2},
        TFailureRow{"PutInPlace", foPlaceOutput, 0, "put in place input.CFY", 5,
                    "File access denied", false, false, false},
        // The rename has been made; only its durability is in doubt, and the job says so.
        TFailureRow{"SyncFolder", foSyncFolder, 0, "sync folder of input.CFY", 121, "I/O error 121",
                    false, false, true},
        TFailureRow{"DiscardAfterStop", foDiscardOutput, 0, "discard input.CFY", 5,
                    "File access denied", true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly
