#include "checks/zip/ZipCut.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

// An end record at 1000 whose comment is declared to end at DeclaredEnd, in an output of 4096
// bytes whose key-byte run starts at FillStart. The declared end is the archive's end wherever it
// falls within the run; the bag cannot tell a comment whose last bytes equal the key bytes from one
// declared longer than the bytes that were there, and keeping a few key bytes of the second loses
// no byte of the first.
struct TCutRow {
    const char* Name;
    std::int64_t DeclaredEnd;
    std::int64_t FillStart;
    std::int64_t Cut;
};

void PrintTo(const TCutRow& row, std::ostream* os) {
    *os << row.Name;
}

class Cut : public ::testing::TestWithParam<TCutRow> {};

TEST_P(Cut, FallsWhereTheOriginalEnded) {
    TZipLayout layout;
    layout.Record = 1000;
    layout.DeclaredEnd = GetParam().DeclaredEnd;

    EXPECT_EQ(ZipCut(layout, GetParam().FillStart, 4096), GetParam().Cut);
}

INSTANTIATE_TEST_SUITE_P(
    Archive, Cut,
    ::testing::Values(TCutRow{"AtTheArchivesEnd_WhereTheFillStarts", 1030, 1030, 1030},
                      TCutRow{"WhereTheFillStarts_KeepingBytesAfterTheArchive", 1030, 1500, 1500},
                      TCutRow{"NowhereWhenTheOriginalFilledItsLastBlock", 4096, 4096, 4096},
                      TCutRow{"AtTheDeclaredEnd_AfterACommentEndingInOneKeyByte", 1031, 1030, 1031},
                      TCutRow{"AtTheDeclaredEnd_AfterACommentEndingIn63KeyBytes", 1093, 1030, 1093},
                      TCutRow{"AtTheDeclaredEnd_AfterACommentEndingIn64KeyBytes", 1094, 1030, 1094},
                      TCutRow{"AtTheDeclaredEnd_WhenTheWholeCommentIsKeyBytes", 1040, 1022, 1040},
                      TCutRow{"NowhereUnderACommentDeclaredPastTheOutput", 9000, 1030, 4096},
                      TCutRow{"BehindTheEndRecord_WhenItsLastBytesEqualKeyBytes", 1022, 1020, 1022},
                      TCutRow{"AtTheDeclaredEnd_WhenTheRunReachesIntoTheEndRecord", 1030, 1010,
                              1030},
                      TCutRow{"BehindTheEndRecord_WhenTheRunReachesIntoItAndNoCommentIsDeclared",
                              1022, 1010, 1022}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace cofferly
