#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/MemoryOutput.h"
#include "support/MistypedLockString.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

// Small archives, under 4 KiB: the fewer bytes, the fewer fields a mistake can show in.
constexpr const char* SmallKinds[] = {"small-one-entry", "small-stored", "small-deflated"};

// A long lock string changes its key only where the mistyped character is used: with m
// characters, one byte in every m of the output (of every 256, for m over 128). The check catches
// the mistake when one of those bytes falls on a field it reads.
struct TTypoRow {
    std::size_t Length;
    // The least share caught, as measured, a little under it.
    double Floor;
};

void PrintTo(const TTypoRow& row, std::ostream* os) {
    *os << row.Length << " characters";
}

enum class TVerdict { vCaught, vHarmless, vMissed };

// The archive's bag unlocked with lockString and checked under data.zip.
TVerdict Judge(const TBytes& archive, const std::string& right, const std::string& typed) {
    TMemoryOutput output(UnlockedWith(ExpectedBag(archive, right), typed));
    TFormatCheck check;
    try {
        check.Check(output, "data.zip", lmUnlock, MakeKeyBlock(MakeKeyString(typed)));
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioNotValidFormat);
        return TVerdict::vCaught;
    }
    return output.Bytes() == archive ? TVerdict::vHarmless : TVerdict::vMissed;
}

class LongLockStringTypo : public ::testing::TestWithParam<TTypoRow> {
protected:
    static void SetUpTestSuite() {
        TTempFolder folder;
        for (const char* kind : SmallKinds)
            Archives.push_back(MakeArchive(kind, folder.Path("small.zip"), "unused"));
    }
    static void TearDownTestSuite() { Archives.clear(); }

    static std::vector<TBytes> Archives;
};

std::vector<TBytes> LongLockStringTypo::Archives;

// A mistake that changes no byte of the archive (its character is used only past the archive's
// end) gives the archive back whole and is not counted. Measured: 120 of 120 caught for 40
// characters, 295 of 300 for 100, 650 of 684 for 250; the rest changed only header fields that
// ZIP tools do not compare.
TEST_P(LongLockStringTypo, IsCaughtOnSmallArchives_InTheMeasuredShare) {
    const std::string right = LongLockString(GetParam().Length);
    int caught = 0;
    int missed = 0;
    for (const TBytes& archive : Archives) {
        ASSERT_LT(archive.size(), 4096u);
        for (std::size_t at = 0; at < std::min<std::size_t>(right.size(), KeyLength); ++at) {
            const TVerdict verdict = Judge(archive, right, Mistyped(right, at));
            caught += verdict == TVerdict::vCaught;
            missed += verdict == TVerdict::vMissed;
        }
    }
    const double share = static_cast<double>(caught) / (caught + missed);
    std::printf("lock string of %zu characters, one mistyped: %d of %d caught (%.1f %%)\n",
                GetParam().Length, caught, caught + missed, 100 * share);
    RecordProperty("caught", caught);
    RecordProperty("changed", caught + missed);
    EXPECT_GE(share, GetParam().Floor);
}

INSTANTIATE_TEST_SUITE_P(Check, LongLockStringTypo,
                         ::testing::Values(TTypoRow{40, 0.95}, TTypoRow{100, 0.97},
                                           TTypoRow{250, 0.93}),
                         [](const auto& row) {
                             return std::to_string(row.param.Length) + "Characters";
                         });

} // namespace
} // namespace cofferly
