/*
 * Checks FormatCut on plain numbers, with no file or reader involved: each row pairs an end with
 * the start of the fill, and one test compares the resulting length.
 */
#include "checks/FormatCut.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

struct TCutRow {
    const char* Name;
    TFormatEnd End;
    std::int64_t FillStart;
    std::int64_t Expected;
};

void PrintTo(const TCutRow& row, std::ostream* os) {
    *os << row.Name;
}

// The output's length with its fill still on; a row that expects it expects nothing cut.
constexpr std::int64_t Size = 8192;

class FormatCutRule : public ::testing::TestWithParam<TCutRow> {};

TEST_P(FormatCutRule, CutsWhereTheEndAgreesWithTheFill) {
    EXPECT_EQ(FormatCut(GetParam().End, GetParam().FillStart, Size), GetParam().Expected);
}

// A settled end of 5004 wins over a fill start of 5000, as the last 4 bytes may merely equal key
// bytes; unsettled, it keeps all 8192.
INSTANTIATE_TEST_SUITE_P(
    Ends, FormatCutRule,
    ::testing::Values(
        TCutRow{"SettledEndAtTheFill", TFormatEnd::Ends(5000), 5000, 5000},
        TCutRow{"DataAfterTheEndStaysUpToTheFill", TFormatEnd::Ends(4500), 5000, 5000},
        TCutRow{"LastBytesEqualToKeyBytesStay", TFormatEnd::Ends(5004), 5000, 5004},
        TCutRow{"UnsettledEndBeyondTheFillKeepsEverything", TFormatEnd::Ends(5004, ecUnsettled),
                5000, Size},
        TCutRow{"UnsettledEndBeforeTheFillCutsAtTheFill", TFormatEnd::Ends(4500, ecUnsettled), 5000,
                5000},
        TCutRow{"EndBeyondTheOutputKeepsEverything", TFormatEnd::Ends(Size + 1), 5000, Size},
        TCutRow{"NoFillCutsNothing", TFormatEnd::Ends(Size), Size, Size}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly
