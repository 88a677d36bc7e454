/*
 * Locks a real file, unlocks the resulting bag under a third name, and checks that both outputs
 * carry the original's modification time and permission bits. The time passes from the original to
 * the bag and from there to the unlocked file, so a loss in either job shows at the end. The rows
 * vary the time, the mode and the way the layer makes new files.
 */
#include "JobHarness.h"
#include "engine/PosixFileLayer.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace cofferly {
namespace {

using namespace test;
using TNewFiles = TPosixFileLayer::TNewFiles;

// The output takes the input's modification time, as gzip gives it, so that locking a file and
// unlocking its bag gives back the file as it was: its bytes, its permission bits and its time.

struct TTimeRow {
    const char* Name;
    timespec Modified;
    mode_t Mode;
    TNewFiles NewFiles;
};

void PrintTo(const TTimeRow& row, std::ostream* os) {
    *os << row.Name;
}

// Throws when the file cannot be examined, so a missing output fails the test instead of comparing
// an empty time.
timespec ModifiedOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("cannot look at " + path);
    return st.st_mtim;
}

::testing::AssertionResult SameTime(const timespec& expected, const timespec& found) {
    if (expected.tv_sec == found.tv_sec && expected.tv_nsec == found.tv_nsec)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected " << expected.tv_sec << "." << expected.tv_nsec << " s, found "
           << found.tv_sec << "." << found.tv_nsec << " s";
}

class LockedThenUnlocked : public ::testing::TestWithParam<TTimeRow> {};

TEST_P(LockedThenUnlocked, BothOutputsKeepTheOriginalsTimeAndBits) {
    const TTimeRow& row = GetParam();
    TTempFolder folder;
    const TBytes source = SampleBytes(9000);
    const std::string original = folder.Write("program", source);
    ASSERT_EQ(::chmod(original.c_str(), row.Mode), 0);
    // The first entry is the access time, which UTIME_OMIT leaves as it is; the second is the
    // modification time. This must follow the write of the file, which would set the time anew.
    const timespec times[2] = {{0, UTIME_OMIT}, row.Modified};
    ASSERT_EQ(::utimensat(AT_FDCWD, original.c_str(), times, 0), 0);
    // The time as this file system keeps it, to the nanosecond where it has them.
    const timespec kept = ModifiedOf(original);
    const std::string bag = original + ".CFY";
    const std::string unlocked = folder.Path("program.back");
    TPosixFileLayer layer({}, row.NewFiles);

    TJobHarness locking;
    locking.Run(layer, original);
    TJobHarness unlocking;
    // By default the bag program.CFY would unlock to program and replace the original; a separate
    // name keeps all three files.
    unlocking.Settings.OutputPath = unlocked;
    unlocking.Run(layer, bag);

    EXPECT_EQ(ReadBytes(unlocked), ExpectedUnlocked(source, TestLockString));
    for (const std::string& output : {bag, unlocked}) {
        SCOPED_TRACE(output);
        EXPECT_TRUE(SameTime(kept, ModifiedOf(output)));
        EXPECT_EQ(ModeOf(output), row.Mode);
    }
}

// Times cover the edges of the range: -86400 * 365 is the start of 1969 in UTC, a negative second
// count with nanoseconds added forward, and 4102444800 is above 2147483647, the limit of a signed
// 32-bit time.
INSTANTIATE_TEST_SUITE_P(
    RealFiles, LockedThenUnlocked,
    ::testing::Values(
        TTimeRow{
            "Nanoseconds", {1234567890, 123456789}, 0755, TPosixFileLayer::nfUnnamedWherePossible},
        TTimeRow{"NanosecondsHiddenNamed",
                 {1234567890, 987654321},
                 0640,
                 TPosixFileLayer::nfHiddenNamed},
        TTimeRow{"WholeSeconds", {1700000000, 0}, 0600, TPosixFileLayer::nfUnnamedWherePossible},
        TTimeRow{"Before1970", {-86400 * 365, 500}, 0644, TPosixFileLayer::nfUnnamedWherePossible},
        TTimeRow{"Future", {4102444800, 1}, 0700, TPosixFileLayer::nfHiddenNamed}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly
