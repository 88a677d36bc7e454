/*
 * Runs real lock jobs and compares the permission bits of the bag with those of the input. One
 * suite starts with no output and varies the umask; the other puts an older output in place with
 * bits of its own. In both, the expected value is the input's mode masked with 0777, so neither
 * the umask nor the replaced file may show in the result.
 */
#include "JobHarness.h"
#include "ProcessState.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace cofferly {
namespace {

using namespace test;

// The output takes the input's permission bits exactly, as gzip gives them: never more than the
// input allows, and never the set-id or sticky bits.

std::string Octal(unsigned mode) {
    // Four octal digits cover the permission, set-id and sticky bits, so 04755 gives 4755 and 0644
    // gives 0644. Comparing these texts makes a failure readable as a mode.
    char text[8];
    std::snprintf(text, sizeof(text), "%04o", mode);
    return text;
}

struct TNewOutputRow {
    mode_t InputMode;
    mode_t Umask;
    unsigned Expected;
};

void PrintTo(const TNewOutputRow& row, std::ostream* os) {
    *os << "input " << Octal(row.InputMode) << ", umask " << Octal(row.Umask);
}

class NewOutput : public ::testing::TestWithParam<TNewOutputRow> {};

// A file created with mode 0666 under umask 077 would get 0600, yet 0666 is expected, so the bits
// cannot come from creation alone. The 0400 row has an input its owner may not write, whose output
// must still be filled before it ends up read-only.
TEST_P(NewOutput, GetsTheInputsPermissionBitsWhateverTheUmask) {
    const TNewOutputRow row = GetParam();
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(100));
    ASSERT_EQ(::chmod(input.c_str(), row.InputMode), 0);
    // Set after the input is ready, so that it bears on the job's own files.
    TScopedUmask umask(row.Umask);
    TJobHarness harness;

    harness.Run(input);

    EXPECT_EQ(Octal(ModeOf(input + ".CFY")), Octal(row.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Job, NewOutput,
    ::testing::Values(TNewOutputRow{0644, 022, 0644}, TNewOutputRow{0600, 022, 0600},
                      TNewOutputRow{0666, 022, 0666}, TNewOutputRow{0666, 077, 0666},
                      TNewOutputRow{0755, 022, 0755}, TNewOutputRow{0755, 077, 0755},
                      TNewOutputRow{0640, 022, 0640}, TNewOutputRow{0640, 077, 0640},
                      TNewOutputRow{0640, 0, 0640}, TNewOutputRow{0604, 0, 0604},
                      TNewOutputRow{0777, 0, 0777}, TNewOutputRow{0400, 022, 0400},
                      TNewOutputRow{04755, 022, 0755}, TNewOutputRow{02750, 0, 0750},
                      TNewOutputRow{01777, 0, 0777}),
    [](const auto& info) {
        // Both values are needed for a unique name, as 0666 appears with umask 022 and with 077.
        return "Input" + Octal(info.param.InputMode) + "Umask" + Octal(info.param.Umask);
    });

struct TExistingOutputRow {
    mode_t InputMode;
    mode_t OutputMode;
    unsigned Expected;
};

void PrintTo(const TExistingOutputRow& row, std::ostream* os) {
    *os << "input " << Octal(row.InputMode) << ", output " << Octal(row.OutputMode);
}

class ExistingOutput : public ::testing::TestWithParam<TExistingOutputRow> {};

// Rows go both ways: an input of 0600 narrows an output of 0666, and an input of 0644 widens one
// of 0600. Keeping the old file's bits, or combining the two modes, would fail one or the other.
TEST_P(ExistingOutput, IsReplacedByAFileWithTheInputsPermissionBits) {
    const TExistingOutputRow row = GetParam();
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(100));
    const std::string output = folder.Write("data.bin.CFY", SampleBytes(9000));
    ASSERT_EQ(::chmod(input.c_str(), row.InputMode), 0);
    // chmod sets the exact bits, which the umask in force when the files were written could have
    // reduced.
    ASSERT_EQ(::chmod(output.c_str(), row.OutputMode), 0);
    TScopedUmask umask(022);
    TJobHarness harness;

    harness.Run(input);

    EXPECT_EQ(Octal(ModeOf(output)), Octal(row.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Job, ExistingOutput,
    ::testing::Values(TExistingOutputRow{0600, 0666, 0600}, TExistingOutputRow{0640, 0666, 0640},
                      TExistingOutputRow{0644, 0600, 0644}, TExistingOutputRow{0600, 0644, 0600},
                      TExistingOutputRow{0604, 0660, 0604}),
    [](const auto& info) {
        // Names need to be unique only within one instantiation; the prefixes Job and ExecuteBits
        // keep the two sets apart.
        return "Input" + Octal(info.param.InputMode) + "Output" + Octal(info.param.OutputMode);
    });

// The bits are the input's, never those of the file replaced: a bag file must never land in the
// place of an executable and keep its bits, and a set-id bit comes from neither.
INSTANTIATE_TEST_SUITE_P(
    ExecuteBits, ExistingOutput,
    ::testing::Values(TExistingOutputRow{0644, 0755, 0644}, TExistingOutputRow{0600, 04755, 0600},
                      TExistingOutputRow{0640, 02770, 0640}, TExistingOutputRow{0755, 0644, 0755},
                      TExistingOutputRow{04755, 0600, 0755}, TExistingOutputRow{06750, 0644, 0750},
                      TExistingOutputRow{01777, 0644, 0777}),
    [](const auto& info) {
        return "Input" + Octal(info.param.InputMode) + "Output" + Octal(info.param.OutputMode);
    });

} // namespace
} // namespace cofferly
