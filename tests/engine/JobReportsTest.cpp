/*
 * Runs lock and unlock jobs over real files in a temporary folder and checks the reports, the
 * output bytes, the final flags and the untouched input. In the sized tests the expected bytes
 * come from the formula helpers, not from a job run in the other direction, so a mistake shared by
 * locking and unlocking cannot cancel out. The other tests cover lock string lengths, an existing
 * output, repeated runs, a wrong lock string and files that are not bags.
 */
#include "JobHarness.h"
#include "engine/InOutError.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

// Jobs over real files through the system's file layer.

struct TSizeRow {
    std::size_t Size;
    // Whole 4096-byte blocks in the source, rounded down: 10000 bytes give 2, and 4095 give 0.
    std::int64_t InputBlocks;
    // Blocks in the bag, rounded up and at least one: 10000 bytes give 3, and an empty source
    // still gives 1.
    std::int64_t BlocksWritten;
};

void PrintTo(const TSizeRow& row, std::ostream* os) {
    *os << row.Size << " bytes";
}

class JobOverSize : public ::testing::TestWithParam<TSizeRow> {};

TEST_P(JobOverSize, Lock_ReportsInOrderAndWritesTheBagOfTheFormula) {
    const TSizeRow row = GetParam();
    TTempFolder folder;
    const std::vector<std::uint8_t> source = SampleBytes(row.Size);
    const std::string input = folder.Write("data.bin", source);
    TJobHarness harness;

    harness.Run(input);

    EXPECT_EQ(harness.Journal,
              CompletedReports(lmLock, input, input + ".CFY", row.InputBlocks, row.BlocksWritten));
    EXPECT_EQ(ReadBytes(input + ".CFY"), ExpectedBag(source, TestLockString));
    EXPECT_FALSE(harness.Flags.Running);
    EXPECT_FALSE(harness.Flags.Halted);
    EXPECT_EQ(harness.Flags.Mode, lmLock);
}

TEST_P(JobOverSize, Unlock_GivesTheSourceBackFollowedByKeyBytes) {
    const TSizeRow row = GetParam();
    TTempFolder folder;
    const std::vector<std::uint8_t> source = SampleBytes(row.Size, 2);
    const std::string bag = folder.Write("data.bin.CFY", ExpectedBag(source, TestLockString));
    TJobHarness harness;

    harness.Run(bag);

    const std::string output = folder.Path("data.bin");
    // A bag is whole blocks, so its input count is BlocksWritten, not InputBlocks: a source of
    // 4097 bytes makes a bag of 2 blocks.
    EXPECT_EQ(harness.Journal,
              CompletedReports(lmUnlock, bag, output, row.BlocksWritten, row.BlocksWritten));
    EXPECT_EQ(ReadBytes(output), ExpectedUnlocked(source, TestLockString));
    EXPECT_FALSE(harness.Flags.Halted);
    EXPECT_EQ(harness.Flags.Mode, lmUnlock);
}

TEST_P(JobOverSize, Lock_LeavesTheInputsBytesAndSizeUnchanged) {
    TTempFolder folder;
    const std::vector<std::uint8_t> source = SampleBytes(GetParam().Size, 3);
    const std::string input = folder.Write("data.bin", source);

    TJobHarness().Run(input);

    EXPECT_EQ(ReadBytes(input), source);
}

TEST_P(JobOverSize, Unlock_LeavesTheBagsBytesAndSizeUnchanged) {
    TTempFolder folder;
    // The bag is made with another lock string than the harness uses; that affects only the
    // output, and this test looks at the input.
    const std::vector<std::uint8_t> bag = ExpectedBag(SampleBytes(GetParam().Size, 3), "x");
    const std::string input = folder.Write("data.bin.CFY", bag);

    TJobHarness().Run(input);

    EXPECT_EQ(ReadBytes(input), bag);
}

// Sizes around the block and around the system layer's 1 MiB buffer.
INSTANTIATE_TEST_SUITE_P(Job, JobOverSize,
                         ::testing::Values(TSizeRow{0, 0, 1}, TSizeRow{1, 0, 1},
                                           TSizeRow{4095, 0, 1}, TSizeRow{4096, 1, 1},
                                           TSizeRow{4097, 1, 2}, TSizeRow{8192, 2, 2},
                                           TSizeRow{10000, 2, 3}, TSizeRow{(1 << 20) + 1, 256, 257},
                                           TSizeRow{2 << 20, 512, 512}),
                         [](const auto& info) {
                             return "Bytes" + std::to_string(info.param.Size);
                         });

TEST(Job, BagBytes_FollowTheFormula_ForEveryLockStringLength) {
    const std::vector<std::uint8_t> source = SampleBytes(10000, 4);
    // The key string is 256 bytes long: 1 and 8 divide that evenly, 5 and 100 end in a cut copy,
    // 256 fits exactly and 300 has characters that go unused.
    for (const std::size_t length : {1, 5, 8, 100, 256, 300}) {
        SCOPED_TRACE(length);
        // Bytes stay between 33 and 252, so none is zero and the longer strings go above 127. As
        // 13 and 220 share no factor, the pattern repeats only after 220 characters.
        std::string lockString;
        for (std::size_t i = 0; i < length; ++i)
            lockString += static_cast<char>(33 + (i * 13) % 220);
        TTempFolder folder;
        const std::string input = folder.Write("data.bin", source);
        TJobHarness harness;

        harness.Run(input, lockString);

        EXPECT_EQ(ReadBytes(input + ".CFY"), ExpectedBag(source, lockString));
    }
}

TEST(Job, ExistingOutput_IsReplacedWhole) {
    TTempFolder folder;
    const std::vector<std::uint8_t> source = SampleBytes(100);
    const std::string input = folder.Write("data.bin", source);
    // The old output has 12305 bytes and the new bag 4096, so writing over it without cutting it
    // would leave a tail and fail the comparison.
    folder.Write("data.bin.CFY", std::vector<std::uint8_t>(3 * 4096 + 17, 0xEE));
    TJobHarness harness;

    harness.Run(input);

    EXPECT_EQ(ReadBytes(input + ".CFY"), ExpectedBag(source, TestLockString));
}

TEST(Job, TwoRunsOverTheSameInput_GiveIdenticalBags) {
    TTempFolder folder;
    // The third block has 808 source bytes, so the comparison also covers the 3288 bytes that fill
    // it up.
    const std::string input = folder.Write("data.bin", SampleBytes(9000));
    TJobHarness first;
    first.Run(input);
    const std::vector<std::uint8_t> firstBag = ReadBytes(input + ".CFY");
    std::filesystem::remove(input + ".CFY");

    TJobHarness second;
    second.Run(input);

    EXPECT_EQ(ReadBytes(input + ".CFY"), firstBag);
}

TEST(Job, UnlockWithAnotherLockString_GivesOtherBytesOfTheSameSizeWithoutError) {
    TTempFolder folder;
    const std::vector<std::uint8_t> bag = ExpectedBag(SampleBytes(5000), TestLockString);
    const std::string input = folder.Write("data.bin.CFY", bag);
    const std::string wrong = "Secret8";
    TJobHarness harness;

    harness.Run(input, wrong);

    const std::vector<std::uint8_t> output = ReadBytes(folder.Path("data.bin"));
    // The loop indexes output by the bag's positions, so a size mismatch has to end the test
    // first.
    ASSERT_EQ(output.size(), bag.size());
    // The key starts again with each block, hence i % 4096: byte 4100 uses key position 4.
    for (std::size_t i = 0; i < bag.size(); ++i)
        ASSERT_EQ(output[i], UnlockedByte(bag[i], wrong, i % 4096)) << "at " << i;
    EXPECT_EQ(harness.Journal.back(), "JobEnded(false, lmUnlock)");
}

// Locking writes whole blocks and at least one: a file of any other size was never locked, and
// unlocking it would report garbage as a success. It is refused before any output is begun.
TEST(Job, UnlockingWhatNoLockMade_IsRefusedBeforeAnOutputIsBegun) {
    // Zero is itself a multiple of 4096, so the empty file has a code and message of its own.
    const struct {
        std::size_t Size;
        int Code;
        const char* Message;
    } cases[] = {
        {0, ioEmptyBag, "Not a bag file: it is empty"},
        {1, ioNotABag, "Not a bag file: its size is not a multiple of 4096 bytes"},
        {1000, ioNotABag, "Not a bag file: its size is not a multiple of 4096 bytes"},
        {4095, ioNotABag, "Not a bag file: its size is not a multiple of 4096 bytes"},
        {4097, ioNotABag, "Not a bag file: its size is not a multiple of 4096 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size) + " bytes");
        TTempFolder folder;
        const std::string input = folder.Write("notes.txt.cfy", SampleBytes(c.Size, 8));
        TJobHarness harness;

        try {
            harness.Run(input);
            ADD_FAILURE() << "no EInOutError";
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), c.Code);
            EXPECT_EQ(std::string(error.what()), c.Message);
            EXPECT_EQ(error.Path(), input);
        }

        // The lower-case extension still chooses unlocking, and the refused job gives neither
        // InputOpened nor JobEnded.
        EXPECT_EQ(harness.Journal, std::vector<std::string>{"ModeChosen(lmUnlock, " + input + ")"});
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"notes.txt.cfy"});
    }
}

} // namespace
} // namespace cofferly
