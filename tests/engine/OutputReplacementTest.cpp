#include "JobHarness.h"
#include "engine/InOutError.h"
#include "engine/PosixFileLayer.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cofferly {
namespace {

using namespace test;
namespace fs = std::filesystem;
using TNewFiles = TPosixFileLayer::TNewFiles;

// Whatever ends a job, the output's name holds either what it held before or the whole new
// output; nothing else is left in the folder.

enum class TBefore { bNothing, bFile, bSymbolicLink, bHardLink };
enum class TOutcome { oFinished, oStopped, oFailed };
using enum TBefore;
using enum TOutcome;

const TBytes Old = {'o', 'l', 'd', '\n'};
const TNewFiles NewFileKinds[] = {TPosixFileLayer::nfUnnamedWherePossible,
                                  TPosixFileLayer::nfHiddenNamed};

std::string NewFilesName(TNewFiles newFiles) {
    return newFiles == TPosixFileLayer::nfHiddenNamed ? "HiddenNamed" : "Unnamed";
}

struct TReplacementCase {
    TBefore Before;
    TOutcome Outcome;
    TNewFiles NewFiles;
};

std::string CaseName(const TReplacementCase& c) {
    static const char* const Befores[] = {"Nothing", "File", "SymbolicLink", "HardLink"};
    static const char* const Outcomes[] = {"Finished", "Stopped", "Failed"};
    return std::string(Befores[static_cast<int>(c.Before)]) + "_" +
           Outcomes[static_cast<int>(c.Outcome)] + "_" + NewFilesName(c.NewFiles);
}

void PrintTo(const TReplacementCase& c, std::ostream* os) {
    *os << CaseName(c);
}

class OutputReplacement : public ::testing::TestWithParam<TReplacementCase> {};

TEST_P(OutputReplacement, NameHoldsTheOldOrTheWholeNewOutput_LinkTargetsKeepTheirContent) {
    const TReplacementCase& c = GetParam();
    TTempFolder folder;
    const TBytes source = SampleBytes(10000);
    const std::string input = folder.Write("data.bin", source);
    const std::string output = input + ".CFY";
    // A symbolic link points at a file of its own; a hard link shares one with another name.
    const std::string other = folder.Path("other.txt");
    switch (c.Before) {
    case bNothing:
        break;
    case bFile:
        folder.Write("data.bin.CFY", Old);
        break;
    case bSymbolicLink:
        folder.Write("other.txt", Old);
        fs::create_symlink(other, output);
        break;
    case bHardLink:
        folder.Write("other.txt", Old);
        fs::create_hard_link(other, output);
        break;
    }
    std::vector<std::string> namesBefore = folder.Names();
    TJobHarness harness;
    if (c.Outcome == oStopped)
        harness.Observer.AtBlock(1, [&harness] { Stop(harness.Flags); });
    if (c.Outcome == oFailed) // another program adds to the input while it is read
        harness.Observer.AtBlock(1, [&] { WriteBytes(input, SampleBytes(12000)); });
    TPosixFileLayer layer({}, c.NewFiles);

    int code = 0;
    try {
        harness.Run(layer, input);
    } catch (const EInOutError& error) {
        code = error.Code();
    }

    EXPECT_EQ(code, c.Outcome == oFailed ? ioFileChanged : 0);
    if (c.Outcome == oFinished) {
        EXPECT_EQ(ReadBytes(output), ExpectedBag(source, TestLockString));
        EXPECT_FALSE(fs::is_symlink(output));
        if (c.Before == bNothing)
            namesBefore.push_back("data.bin.CFY");
        std::sort(namesBefore.begin(), namesBefore.end());
    } else if (c.Before == bNothing) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(output)));
    } else {
        EXPECT_EQ(ReadBytes(output), Old);
        EXPECT_EQ(fs::is_symlink(output), c.Before == bSymbolicLink);
    }
    if (c.Before == bSymbolicLink || c.Before == bHardLink) {
        EXPECT_EQ(ReadBytes(other), Old);
    }
    EXPECT_EQ(folder.Names(), namesBefore);
}

std::vector<TReplacementCase> AllReplacementCases() {
    std::vector<TReplacementCase> cases;
    for (const TNewFiles newFiles : NewFileKinds) {
        for (const TBefore before : {bNothing, bFile, bSymbolicLink, bHardLink}) {
            for (const TOutcome outcome : {oFinished, oStopped, oFailed})
                cases.push_back({before, outcome, newFiles});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RealFiles, OutputReplacement, ::testing::ValuesIn(AllReplacementCases()),
                         [](const auto& info) { return CaseName(info.param); });

// An input that another program changes while the job reads it gives an output that matches
// neither the old nor the new file: the job must fail instead.
struct TChangeRow {
    const char* Name;
    std::function<void(const std::string& input)> Change;
};

void PrintTo(const TChangeRow& row, std::ostream* os) {
    *os << row.Name;
}

class InputChangedDuringTheJob : public ::testing::TestWithParam<TChangeRow> {};

TEST_P(InputChangedDuringTheJob, FailsAtItsEnd_KeepingTheOldOutput) {
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(3 << 20));
    const std::string output = folder.Write("data.bin.CFY", Old);
    TJobHarness harness;
    harness.Observer.CountBlocksOnly();
    harness.Observer.AtBlock(1, [&] { GetParam().Change(input); });

    try {
        harness.Run(input);
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioFileChanged);
        EXPECT_EQ(std::string(error.what()), "File changed while being read");
        EXPECT_EQ(error.Path(), input);
    }

    EXPECT_EQ(ReadBytes(output), Old);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"data.bin", "data.bin.CFY"}));
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, InputChangedDuringTheJob,
    ::testing::Values(
        TChangeRow{"Truncated", [](const std::string& input) { fs::resize_file(input, 5000); }},
        TChangeRow{"Grown",
                   [](const std::string& input) { fs::resize_file(input, (3 << 20) + 1); }},
        TChangeRow{"RewrittenInPlace",
                   [](const std::string& input) { WriteBytes(input, SampleBytes(3 << 20, 2)); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RealFiles, InputChangedAndItsTimesPutBack_IsStillCaught) {
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(3 << 20));
    struct stat before {};
    ASSERT_EQ(::stat(input.c_str(), &before), 0);
    TJobHarness harness;
    harness.Observer.AtBlock(1, [&] {
        WriteBytes(input, SampleBytes(3 << 20, 2));
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ::utimensat(AT_FDCWD, input.c_str(), times, 0);
    });

    EXPECT_THROW(harness.Run(input), EInOutError);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"data.bin"});
}

// A process killed in the middle of a job runs no clean-up at all. An unnamed new file vanishes
// with it; the output's name keeps what it held either way.
TEST(RealFiles, KilledDuringTheJob_LeavesTheOldOutputAndNoNewFile) {
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(3 << 20));
    const std::string output = folder.Write("data.bin.CFY", Old);

    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The child never returns into the test program, whatever happens; a hang ends it.
        ::alarm(30);
        try {
            TJobHarness harness;
            harness.Observer.CountBlocksOnly();
            // Past the first 1 MiB, so that data has reached the new file.
            harness.Observer.AtBlock(300, [] { ::raise(SIGKILL); });
            harness.Run(input);
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ReadBytes(output), Old);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"data.bin", "data.bin.CFY"}));
}

// A caller may ask to keep an existing output. One that stands there at the start fails the job
// before anything is written; one that another program puts there during the job is found when
// the new output would be put in place, without a moment in which it could be replaced.
class KeepingExistingOutput : public ::testing::TestWithParam<TNewFiles> {
protected:
    // Runs a job that keeps an existing output and must fail for one; what stood there stays.
    void RunExpectingTheOutputKept(TJobHarness& harness) {
        harness.Settings.ExistingOutput = eoKeep;
        TPosixFileLayer layer({}, GetParam());
        try {
            harness.Run(layer, Input);
            FAIL() << "no EInOutError";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), ioOutputExists);
            EXPECT_EQ(error.Path(), Output);
        }
        EXPECT_EQ(ReadBytes(Output), Old);
        EXPECT_EQ(Folder.Names(), (std::vector<std::string>{"data.bin", "data.bin.CFY"}));
    }

    TTempFolder Folder;
    const std::string Input = Folder.Write("data.bin", SampleBytes(10000));
    const std::string Output = Input + ".CFY";
};

TEST_P(KeepingExistingOutput, FailsWhenTheOutputStandsThereAtTheStart) {
    WriteBytes(Output, Old);
    TJobHarness harness;

    RunExpectingTheOutputKept(harness);

    EXPECT_EQ(harness.Journal.back(), "OutputNamed(" + Output + ")");
}

TEST_P(KeepingExistingOutput, FailsWhenTheOutputAppearsDuringTheJob) {
    TJobHarness harness;
    harness.Observer.AtBlock(1, [this] { WriteBytes(Output, Old); });

    RunExpectingTheOutputKept(harness);
}

TEST_P(KeepingExistingOutput, WritesTheOutputWhereNoneStands) {
    TJobHarness harness;
    harness.Settings.ExistingOutput = eoKeep;
    TPosixFileLayer layer({}, GetParam());

    harness.Run(layer, Input);

    EXPECT_EQ(ReadBytes(Output), ExpectedBag(SampleBytes(10000), TestLockString));
    EXPECT_EQ(Folder.Names(), (std::vector<std::string>{"data.bin", "data.bin.CFY"}));
}

std::string KeepingCaseName(const ::testing::TestParamInfo<TNewFiles>& info) {
    return NewFilesName(info.param);
}

INSTANTIATE_TEST_SUITE_P(RealFiles, KeepingExistingOutput, ::testing::ValuesIn(NewFileKinds),
                         KeepingCaseName);

} // namespace
} // namespace cofferly
