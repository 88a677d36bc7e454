#include "checks/zip/ZipCut.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

// An end record at 1000 whose comment is declared to end at DeclaredEnd, in an output of 4096
// bytes whose key-byte run starts at FillStart.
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
    ::testing::Values(
        TCutRow{"AtTheArchivesEnd_WhereTheFillStarts", 1030, 1030, 1030},
        TCutRow{"WhereTheFillStarts_KeepingBytesAfterTheArchive", 1030, 1500, 1500},
        TCutRow{"NowhereWhenTheOriginalFilledItsLastBlock", 4096, 4096, 4096},
        TCutRow{"WhereTheFillStarts_UnderACommentDeclaredOneByteTooLong", 1031, 1030, 1030},
        TCutRow{"WhereTheFillStarts_UnderACommentDeclared63BytesTooLong", 1093, 1030, 1030},
        TCutRow{"AtTheArchivesEnd_AfterACommentEndingIn64KeyBytes", 1094, 1030, 1094},
        TCutRow{"WhereTheFillStarts_UnderACommentDeclaredPastTheOutput", 9000, 1030, 1030},
        TCutRow{"BehindTheEndRecord_WhenItsLastBytesEqualKeyBytes", 1022, 1020, 1022},
        TCutRow{"BehindTheEndRecord_WhenTheRunReachesIntoItUnderACommentCutShort", 1030, 1010,
                1022}),
    [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace cofferly
