#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

bool OneOf(const TBytes& bytes, const std::vector<TBytes>& allowed) {
    return std::find(allowed.begin(), allowed.end(), bytes) != allowed.end();
}

std::string Line(const std::string& output, bool lock) {
    return output + " Has been created and is now " + (lock ? "LOCKED!\n" : "UN-Locked!\n");
}

// One run locks y.bin into y.bin.CFY while another unlocks y.bin.CFY into y.bin. Whatever the
// order in which their opens and renames meet, each run reads one whole version of its input,
// and each output is either as it was or the complete, correct result of such a version, as the
// run's report says.
TEST(CliConcurrency, LockAndUnlockOfEachOthersOutput_LeaveOnlyWholeFilesAndTrueReports) {
    const TTempFolder dir;
    const TBytes plain = SampleBytes((3 << 20) + 100, 111);
    const TBytes otherPlain = SampleBytes((2 << 20) + 7, 112);
    const TBytes bag = ExpectedBag(otherPlain, "secret1");
    WriteBytes(dir.Path("y.bin"), plain);
    WriteBytes(dir.Path("y.bin.CFY"), bag);
    // The versions y.bin can have are plain and unlockedBag: what each run can make of them.
    const TBytes unlockedBag = ExpectedUnlocked(otherPlain, "secret1");
    const std::vector<TBytes> bags = {ExpectedBag(plain, "secret1"),
                                      ExpectedBag(unlockedBag, "secret1")};
    const std::vector<TBytes> unlockedResults = {unlockedBag, ExpectedUnlocked(plain, "secret1"),
                                                 ExpectedUnlocked(unlockedBag, "secret1")};

    TCliProcess locking(Scripted(dir.Root(), "secret1\n", {"--force", "y.bin"}));
    TCliProcess unlocking(Scripted(dir.Root(), "secret1\n", {"--force", "y.bin.CFY"}));
    const TCliResult locked = locking.Wait();
    const TCliResult unlocked = unlocking.Wait();

    const TBytes lockOutput = ReadBytes(dir.Path("y.bin.CFY"));
    const TBytes unlockOutput = ReadBytes(dir.Path("y.bin"));
    if (locked.ExitCode == 0) {
        EXPECT_EQ(locked.Out, Line("y.bin.CFY", true));
        EXPECT_TRUE(OneOf(lockOutput, bags)) << "y.bin.CFY is no bag of any version of y.bin";
    } else {
        EXPECT_EQ(locked.ExitCode, 1);
        EXPECT_TRUE(locked.Err.starts_with("cofferly-cli: y.bin")) << locked.Err;
        EXPECT_EQ(lockOutput, bag) << "a failed run changed its output";
    }
    if (unlocked.ExitCode == 0) {
        EXPECT_EQ(unlocked.Out, Line("y.bin", false));
        EXPECT_TRUE(OneOf(unlockOutput, unlockedResults))
            << "y.bin is no unlocked version of y.bin.CFY";
    } else {
        EXPECT_EQ(unlocked.ExitCode, 1);
        EXPECT_TRUE(unlocked.Err.starts_with("cofferly-cli: y.bin")) << unlocked.Err;
        EXPECT_EQ(unlockOutput, plain) << "a failed run changed its output";
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"y.bin", "y.bin.CFY"}));
}

// Two runs write the same output with different lock strings, and one of them is stopped at
// whatever point it has reached. The output is then the complete bag of one of the runs that say
// they made it, or what stood there before.
TEST(CliConcurrency, TwoRunsOnOneOutputOneStopped_LeaveOneWholeOutputAndTrueReports) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(8 << 20, 113);
    const TBytes old = SampleBytes(5000, 114);
    WriteBytes(dir.Path("y.bin"), source);
    WriteBytes(dir.Path("y.bin.CFY"), old);
    const TBytes bagA = ExpectedBag(source, "stopped1");
    const TBytes bagB = ExpectedBag(source, "goes-on1");

    TCliProcess a(Scripted(dir.Root(), "stopped1\n", {"--force", "--progress", "y.bin"}));
    TCliProcess b(Scripted(dir.Root(), "goes-on1\n", {"--force", "y.bin"}));
    a.WaitForErr("y.bin: "); // under way, or already ended: either is a case to check
    a.Signal(SIGTERM);
    const TCliResult resultA = a.Wait();
    const TCliResult resultB = b.Wait();

    const TBytes output = ReadBytes(dir.Path("y.bin.CFY"));
    const std::string line = Line("y.bin.CFY", true);
    EXPECT_EQ(resultB.ExitCode, 0) << resultB.Err;
    EXPECT_EQ(resultB.Out, line);
    if (resultA.Out == line) {
        // A made its output (the signal may have come only after that): either run's stands.
        EXPECT_TRUE(output == bagA || output == bagB) << "the output is no whole bag";
    } else {
        EXPECT_EQ(resultA.Signal, SIGTERM) << resultA.Err;
        EXPECT_EQ(resultA.Out, "");
        EXPECT_EQ(output, bagB) << "the stopped run's output stands, or the other's is lost";
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"y.bin", "y.bin.CFY"}));
}

} // namespace
} // namespace cofferly::test
