#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/MemoryOutput.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

constexpr std::string_view LockString = "Secret7";

// Unlocked data whose reads fail as the disk would, for reads that touch [failFrom, failTo).
class TFailingOutput final : public TMemoryOutput {
public:
    TFailingOutput(TBytes bytes, std::int64_t failFrom, std::int64_t failTo)
        : TMemoryOutput(std::move(bytes)), failFrom_(failFrom), failTo_(failTo) {}

    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (offset < failTo_ && offset + static_cast<std::int64_t>(into.size()) > failFrom_)
            throw EInOutError::FromSystem(EIO, "data.zip");
        return TMemoryOutput::ReadAt(offset, into);
    }

private:
    std::int64_t failFrom_;
    std::int64_t failTo_;
};

struct TFailureRow {
    const char* Name;
    // The failing stretch; negative offsets count back from the output's end.
    std::int64_t FailFrom;
    std::int64_t FailTo;
    bool VerifyEntries;
};

void PrintTo(const TFailureRow& row, std::ostream* os) {
    *os << row.Name;
}

class ReadFailure : public ::testing::TestWithParam<TFailureRow> {};

// A stored archive of 100 kB: its first local header (at 0) and its data (from 37 on) lie well
// before the tail that the check reads for the archive's end.
TEST_P(ReadFailure, IsThrownAsItself_AndNothingIsCut) {
    TTempFolder folder;
    const TBytes archive = MakeArchive("large-stored", folder.Path("data.zip"), LockString);
    const TBytes unlocked = ExpectedUnlocked(archive, LockString);
    const auto size = static_cast<std::int64_t>(unlocked.size());
    const auto at = [size](std::int64_t offset) { return offset < 0 ? size + offset : offset; };
    TFailingOutput output(unlocked, at(GetParam().FailFrom), at(GetParam().FailTo));
    TFormatCheck check({.VerifyZip = GetParam().VerifyEntries});

    try {
        check.Check(output, folder.Path("data.zip"), lmUnlock,
                    MakeKeyBlock(MakeKeyString(LockString)));
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), EIO);
        EXPECT_EQ(error.SystemError(), EIO);
    }
    EXPECT_EQ(output.Cuts, 0);
}

INSTANTIATE_TEST_SUITE_P(Check, ReadFailure,
                         ::testing::Values(TFailureRow{"OfTheTail", -10, -1, false},
                                           TFailureRow{"OfALocalHeader", 0, 10, false},
                                           TFailureRow{"OfEntryDataWhenVerifying", 1000, 2000,
                                                       true}),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
} // namespace cofferly
