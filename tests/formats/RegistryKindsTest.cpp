// Every kind of the registry, with the sample that its name in lower case calls for (the sample
// makers' "png", "zip", "truetype"): unlocked with the right lock string it comes back byte for
// byte, with a wrong one it is never confirmed as the kind. A new row of the registry
// joins these tables by itself, and fails them until the makers write its sample.

#include "SampleFixtures.h"
#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "support/SampleCache.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace cofferly::test {
namespace {

struct TKindRow {
    const TFormatKind* Kind;
    std::string Sample;
    std::string FileName;
};

void PrintTo(const TKindRow& row, std::ostream* os) {
    *os << row.Kind->Kind;
}

std::vector<TKindRow> KindRows() {
    std::vector<TKindRow> rows;
    std::set<std::string_view> listed;
    for (const TFormatKind& kind : FormatKinds()) {
        if (!listed.insert(kind.Kind).second)
            continue;
        // A kind whose files go by no suffix (terminfo entries) is known by its content alone.
        const std::string_view suffix = kind.Suffixes.empty() ? "" : kind.Suffixes.front();
        rows.push_back({&kind, KindKey(kind), "sample" + std::string(suffix)});
    }
    return rows;
}

class RegistryKind : public ::testing::TestWithParam<TKindRow> {
protected:
    void SetUp() override {
        if (!OnPath("python3"))
            GTEST_SKIP() << "python3 is not installed; it writes the samples";
        const int made =
            RunSampleMaker(COFFERLY_SAMPLE_MAKER, GetParam().Sample, path_, RightLockString);
        if (made == 77)
            GTEST_SKIP() << "a program that writes " << GetParam().Sample << " is not installed";
        ASSERT_EQ(made, 0) << "the sample makers write no " << GetParam().Sample;
        original_ = ReadBytes(path_);
        RunJob(path_, RightLockString, nullptr);
        std::filesystem::remove(path_);
    }

    TTempFolder folder_;
    std::string path_ = folder_.Path(GetParam().FileName);
    TBytes original_;
};

TEST_P(RegistryKind, RightLockString_GivesItsSampleBackByteForByte) {
    TFormatCheck check;
    RunJob(path_ + ".CFY", RightLockString, &check);
    EXPECT_EQ(ReadBytes(path_), original_);
    ASSERT_NE(check.Passed(), nullptr);
    EXPECT_EQ(check.Passed()->Kind, GetParam().Kind->Kind);
}

// A kind whose check values catch every typo refuses the mistyped lock strings, naming the kind,
// with nothing put in place. Every kind refuses a wholly wrong lock string, or at least does not
// confirm the output as the kind (garbled text can look like a misnamed file's head); how many
// typos the others catch, the typo tables measure.
std::span<const std::string_view> WrongLockStringsFor(const TFormatKind& kind) {
    return kind.Catches == csCheckValues ? std::span(WrongLockStrings)
                                         : std::span(WrongLockStrings).last(1);
}

TEST_P(RegistryKind, WrongLockString_IsNeverConfirmedAsTheKind) {
    for (const std::string_view lockString : WrongLockStringsFor(*GetParam().Kind)) {
        SCOPED_TRACE(lockString);
        TFormatCheck check;
        try {
            RunJob(path_ + ".CFY", lockString, &check);
            EXPECT_NE(GetParam().Kind->Catches, csCheckValues) << "not refused";
            EXPECT_EQ(check.Passed(), nullptr);
        } catch (const EInOutError& error) {
            EXPECT_EQ(error.Code(), ioNotValidFormat);
            EXPECT_EQ(error.what(), "Not a valid " + KindNoun(*GetParam().Kind, path_) +
                                        ": the lock string may be wrong");
            EXPECT_FALSE(std::filesystem::exists(path_));
            // What broke, and what kind of evidence that is, come with every refusal.
            EXPECT_NE(check.Refusal().Break, bkNone);
            EXPECT_FALSE(check.Refusal().Reason.empty());
            EXPECT_EQ(error.Finding(), check.Refusal().Reason);
        }
        std::filesystem::remove(path_);
    }
}

INSTANTIATE_TEST_SUITE_P(Registry, RegistryKind, ::testing::ValuesIn(KindRows()),
                         [](const auto& info) { return info.param.Sample; });

} // namespace
} // namespace cofferly::test
