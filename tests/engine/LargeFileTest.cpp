/*
 * Runs the lock job and the file layers on inputs whose sizes need 33 bits or more. Sparse files
 * on disk test the system layer alone and then a whole job, while a fake layer that generates its
 * bytes stands in for bigger inputs and for a full run. Where only the block count matters, the
 * observer stops the job at block 0 through the harness flags. Fake layer and observer write to
 * one journal, so comparing it checks the order of calls as well as their values.
 */
#include "FakeFileLayer.h"
#include "FakeJournal.h"
#include "JobHarness.h"
#include "engine/SystemFileLayer.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

// Inputs of 4 GiB and more: sizes and block counts must not wrap at 32 bits.

constexpr std::int64_t FourGiB = std::int64_t{1} << 32;

// A file of size bytes that holds no data: every byte reads as 0 and no disk space is used.
std::string MakeSparseFile(const TTempFolder& folder, const std::string& name, std::int64_t size) {
    const std::string path = folder.Path(name);
    // The empty file comes first because resize_file changes only a file that exists.
    WriteBytes(path, {});
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
    return path;
}

struct TSparseRow {
    std::int64_t Size;
    std::int64_t Blocks;
};

void PrintTo(const TSparseRow& row, std::ostream* os) {
    *os << row.Size << " bytes";
}

class SparseInput : public ::testing::TestWithParam<TSparseRow> {};

// Sizes are divided by 4096 and rounded down: 4 GiB - 1 leaves 4095 bytes over and counts 1048575
// blocks, and 4 GiB + 4097 leaves one byte over and counts 1048577. Cut to 32 bits, that last size
// would be 4097 and count a single block.
TEST_P(SparseInput, SystemLayer_CountsItsWholeBlocksIn64Bits) {
    const TSparseRow row = GetParam();
    TTempFolder folder;
    const std::string path = MakeSparseFile(folder, "sparse.bin", row.Size);
    TSystemFileLayer layer;

    const auto input = layer.OpenInput(path);

    EXPECT_EQ(input->SizeInBlocks(), row.Blocks);
    EXPECT_FALSE(input->AtEnd());
}

INSTANTIATE_TEST_SUITE_P(LargeFile, SparseInput,
                         ::testing::Values(TSparseRow{FourGiB - 1, 1048575},
                                           TSparseRow{FourGiB, 1048576},
                                           TSparseRow{FourGiB + 4097, 1048577}),
                         [](const auto& info) { return std::to_string(info.param.Size); });

TEST(LargeFile, JobOverASparseInputOf4GiBAndMore_ReportsItsBlockCount) {
    TTempFolder folder;
    const std::string input = MakeSparseFile(folder, "sparse.bin", FourGiB + 4097);
    TJobHarness harness;
    harness.Observer.AtBlock(0, [&harness] { Stop(harness.Flags); });

    harness.Run(input);

    std::vector<std::string> expected = CompletedReports(lmLock, input, input + ".CFY", 1048577, 1);
    // The list built for a completed job differs from a stopped one in its last entry, where true
    // marks the halt.
    expected.back() = "JobEnded(true, lmLock)";
    EXPECT_EQ(harness.Journal, expected);
    EXPECT_EQ(std::filesystem::file_size(input), static_cast<std::uintmax_t>(FourGiB + 4097));
    // A stopped job leaves no bag behind, so the folder holds the input alone.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"sparse.bin"});
}

// 2^43 + 4097 bytes make 2^31 + 1 whole blocks, one more than 2^31, which a signed 32-bit count
// cannot hold.
TEST(LargeFile, BlockCountBeyond31Bits_ReachesTheObserverWhole) {
    const std::int64_t size = (std::int64_t{1} << 43) + 4097;
    const std::int64_t blocks = (std::int64_t{1} << 31) + 1;
    TJobHarness harness;
    TFakeFileLayer layer(harness.Journal);
    layer.AddGeneratedFile("huge", size);
    harness.Observer.AtBlock(0, [&harness] { Stop(harness.Flags); });

    harness.Run(layer, "huge");

    std::vector<std::string> expected = FakeSetupJournal(lmLock, "huge", "huge.CFY", blocks);
    Append(expected, FakeBlockJournal("huge", "huge.CFY", 0));
    Append(expected, FakeEndJournal(lmLock, "huge", "huge.CFY", true));
    EXPECT_EQ(harness.Journal, expected);
}

TEST(LargeFile, LockOf4GiBPlus4097Bytes_WritesEveryBlockAndEndsWithFillBytes) {
    const std::int64_t size = FourGiB + 4097;
    const std::int64_t inputBlocks = 1048577;
    // One more than the input's whole blocks: the single byte left over still takes a block of
    // 4096 in the bag.
    const std::int64_t bagBlocks = 1048578;
    TJobHarness harness;
    harness.Observer.CountBlocksOnly();
    TFakeFileLayer layer(harness.Journal);
    // Without this the fake would have to hold a bag of more than 4 GiB in memory.
    layer.KeepOnlyLastBlocks();
    layer.AddGeneratedFile("huge", size);

    harness.Run(layer, "huge");

    std::vector<std::string> expected = FakeSetupJournal(lmLock, "huge", "huge.CFY", inputBlocks);
    Append(expected, FakeEndJournal(lmLock, "huge", "huge.CFY", false));
    EXPECT_EQ(harness.Journal, expected);
    EXPECT_EQ(harness.Observer.BlockProgressCalls(), bagBlocks);
    EXPECT_EQ(harness.Observer.LastBlockProgress(), bagBlocks - 1);
    EXPECT_EQ(layer.SizeOf("huge.CFY"), bagBlocks * 4096);

    const TBlock& last = layer.LastBlockOf("huge.CFY");
    // The last input byte, at offset size - 1 = 1048577 * 4096, falls on position 0 of the last
    // block; positions 1 to 4095 are fill.
    EXPECT_EQ(last[0], LockedByte(TFakeFileLayer::GeneratedByte(size - 1), TestLockString, 0));
    for (std::size_t p = 1; p < last.size(); ++p)
        ASSERT_EQ(last[p], OffsetAt(p)) << "fill byte at " << p;
}

} // namespace
} // namespace cofferly
