#include "SampleFixtures.h"
#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "support/BagFormula.h"
#include "support/MemoryOutput.h"
#include "support/MistypedLockString.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

enum class TVerdict { vCaught, vHarmless, vMissed };

// The sample's bag, locked with right, unlocked with typed and checked under fileName.
TVerdict Judge(const TBytes& sample, const char* fileName, const std::string& right,
               const std::string& typed) {
    TMemoryOutput output(UnlockedWith(ExpectedBag(sample, right), typed));
    TFormatCheck check;
    try {
        check.Check(output, fileName, lmUnlock, MakeKeyBlock(MakeKeyString(typed)));
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioNotValidFormat);
        return TVerdict::vCaught;
    }
    return output.Bytes() == sample ? TVerdict::vHarmless : TVerdict::vMissed;
}

// Each character of the lock string mistyped in turn. A mistake that changes no byte of the
// sample (its character is used only past the sample's end) gives the sample back whole and is
// not counted.
TEST_P(FormatTypo, IsCaught_InTheMeasuredShare) {
    if (const std::string missing = MissingWriter(GetParam().Writer); !missing.empty())
        GTEST_SKIP() << missing;
    TTempFolder folder;
    TBytes sample;
    MakeSampleOrSkip(GetParam().Sample, folder.Path("sample"), "x", sample);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_FALSE(sample.empty());
    const std::string right = LongLockString(GetParam().Length);
    int caught = 0;
    int missed = 0;
    for (std::size_t at = 0; at < std::min<std::size_t>(right.size(), KeyLength); ++at) {
        const TVerdict verdict = Judge(sample, GetParam().FileName, right, Mistyped(right, at));
        caught += verdict == TVerdict::vCaught;
        missed += verdict == TVerdict::vMissed;
    }
    ASSERT_GT(caught + missed, 0);
    const double share = static_cast<double>(caught) / (caught + missed);
    std::printf("%s, lock string of %zu characters, one mistyped: %d of %d caught (%.1f %%)\n",
                GetParam().Name, GetParam().Length, caught, caught + missed, 100 * share);
    RecordProperty("caught", caught);
    RecordProperty("changed", caught + missed);
    EXPECT_GE(share, GetParam().Floor);
}

} // namespace
} // namespace cofferly::test
