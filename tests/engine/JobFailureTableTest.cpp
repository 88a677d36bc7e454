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

// A two-block input (5000 bytes) whose job fails at one chosen file operation.
const std::string Input = "input";
const std::string Output = "input.CFY";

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
    std::vector<std::string> OpenAfter;
    // Bytes the output holds afterwards; -1 when it does not exist.
    std::int64_t OutputSize;
};

void PrintTo(const TFailureRow& row, std::ostream* os) {
    *os << row.Name;
}

// Every operation of a job over the two blocks, in order, up to JobEnded.
std::vector<std::string> FullJournal(bool stopInLastBlock) {
    std::vector<std::string> journal = FakeSetupJournal(lmLock, Input, Output, 1);
    Append(journal, FakeBlockJournal(Input, Output, 0));
    Append(journal, FakeBlockJournal(Input, Output, 1));
    Append(journal, {"close " + Input, "close " + Output});
    if (stopInLastBlock)
        journal.push_back("erase " + Output);
    journal.push_back(std::string("JobEnded(") + (stopInLastBlock ? "true" : "false") +
                      ", lmLock)");
    return journal;
}

// The full journal up to and including occurrence number occurrence of entry.
std::vector<std::string> JournalUpTo(const std::vector<std::string>& journal,
                                     const std::string& entry, std::int64_t occurrence) {
    auto at = journal.begin();
    for (std::int64_t seen = 0;; ++seen, ++at) {
        at = std::find(at, journal.end(), entry);
        if (at == journal.end() || seen == occurrence)
            break;
    }
    if (at == journal.end())
        throw std::logic_error("no such entry " + entry);
    return {journal.begin(), at + 1};
}

class FailingOperation : public ::testing::TestWithParam<TFailureRow> {};

TEST_P(FailingOperation, RaisesAtOnce_ReportingNothingMoreAndClosingNothing) {
    const TFailureRow& row = GetParam();
    TJobHarness harness;
    TFakeFileLayer layer(harness.Journal);
    const std::vector<std::uint8_t> source = SampleBytes(5000);
    layer.AddFile(Input, source);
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

    EXPECT_EQ(harness.Journal,
              JournalUpTo(FullJournal(row.StopInLastBlock), row.Entry, row.CallIndex));
    EXPECT_EQ(layer.OpenPaths(), row.OpenAfter);
    if (row.OutputSize < 0) {
        EXPECT_FALSE(layer.Exists(Output));
    } else {
        ASSERT_TRUE(layer.Exists(Output));
        EXPECT_EQ(layer.SizeOf(Output), row.OutputSize);
    }
    EXPECT_EQ(layer.BytesOf(Input), source);
    EXPECT_EQ(harness.Flags.Running, row.RunningAfter);
    EXPECT_EQ(harness.Flags.Halted, row.StopInLastBlock);
    EXPECT_EQ(harness.Flags.Mode, lmLock);
}

const std::vector<std::string> None;
const std::vector<std::string> InputOnly = {Input};
const std::vector<std::string> Both = {Input, Output};
const std::vector<std::string> OutputOnly = {Output};

INSTANTIATE_TEST_SUITE_P(
    Job, FailingOperation,
    ::testing::Values(TFailureRow{"OpenInput", foOpenInput, 0, "open input input", 5,
                                  "File access denied", false, true, None, -1},
                      TFailureRow{"InputSize", foInputSize, 0, "size input", 32, "I/O error 32",
                                  false, true, InputOnly, -1},
                      TFailureRow{"CreateOutput", foCreateOutput, 0, "create output input.CFY", 5,
                                  "File access denied", false, true, InputOnly, -1},
                      TFailureRow{"OutputSizeFirstBlock", foOutputSize, 0, "size input.CFY", 4,
                                  "Too many open files", false, true, Both, 0},
                      TFailureRow{"OutputSizeSecondBlock", foOutputSize, 1, "size input.CFY", 4,
                                  "Too many open files", false, true, Both, 4096},
                      TFailureRow{"WriteFirstBlock", foWrite, 0, "write input.CFY", 101,
                                  "Disk full", false, true, Both, 0},
                      TFailureRow{"WriteSecondBlock", foWrite, 1, "write input.CFY", 28,
                                  "I/O error 28", false, true, Both, 4096},
                      TFailureRow{"EndTestFirstBlock", foEndTest, 0, "end test input", 32,
                                  "I/O error 32", false, true, Both, 4096},
                      TFailureRow{"EndTestSecondBlock", foEndTest, 1, "end test input", 32,
                                  "I/O error 32", false, true, Both, 8192},
                      TFailureRow{"ReadFirstBlock", foRead, 0, "read input", 5,
                                  "File access denied", false, true, Both, 0},
                      TFailureRow{"ReadSecondBlock", foRead, 1, "read input", 121, "I/O error 121",
                                  false, true, Both, 4096},
                      TFailureRow{"CloseInput", foCloseInput, 0, "close input", 32, "I/O error 32",
                                  false, false, Both, 8192},
                      TFailureRow{"CloseOutput", foCloseOutput, 0, "close input.CFY", 101,
                                  "Disk full", false, false, OutputOnly, 8192},
                      TFailureRow{"EraseAfterStop", foErase, 0, "erase input.CFY", 5,
                                  "File access denied", true, false, None, 8192}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly
