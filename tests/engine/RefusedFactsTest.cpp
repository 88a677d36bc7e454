#include "ChildProcess.h"
#include "JobHarness.h"
#include "ProcessState.h"
#include "RefusedCalls.h"
#include "engine/InOutError.h"
#include "engine/PosixFileLayer.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

namespace cofferly {
namespace {

using namespace test;

// Where the system refuses the output the input's permission bits or modification time (a file
// system without Unix permissions, a file of another owner), the bytes still count: the job
// succeeds, and one note names the output and the system's reason.

const std::vector<long> PermissionCalls = {
    SYS_fchmod,
#ifdef SYS_fchmodat
    SYS_fchmodat,
#endif
#ifdef SYS_fchmodat2
    SYS_fchmodat2,
#endif
};

const std::vector<long> TimeCalls = {
    SYS_utimensat,
#ifdef SYS_utimensat_time64
    SYS_utimensat_time64,
#endif
};

constexpr mode_t InputMode = 0750;
// The child's answer where it could not have the calls refused.
constexpr int ChildCannotFilter = 248;

struct TRefusalRow {
    const char* Name;
    const std::vector<long>* Refused;
    std::string NoteAfterPath;
    // The output's bits: the input's, or where they were refused, the input's read and write bits
    // less the umask (022), which the new file was made with.
    mode_t OutputMode;
};

void PrintTo(const TRefusalRow& row, std::ostream* os) {
    *os << row.Name;
}

class SystemRefusing : public ::testing::TestWithParam<TRefusalRow> {};

TEST_P(SystemRefusing, TheJobSucceeds_WithOneNoteNamingTheOutputAndTheReason) {
    const TRefusalRow& row = GetParam();
    TTempFolder folder;
    TTempFolder notesFolder;
    const TBytes source = SampleBytes(5000);
    const std::string input = folder.Write("data.bin", source);
    const std::string output = input + ".CFY";
    const std::string notesFile = notesFolder.Path("notes");
    ASSERT_EQ(::chmod(input.c_str(), InputMode), 0);
    TScopedUmask umask(022);

    const int code = RunInChild([&] {
        if (!RefuseSystemCalls(*row.Refused, EPERM))
            return ChildCannotFilter;
        std::ofstream notes(notesFile);
        TPosixFileLayer layer([&notes](const std::string& note) { notes << note << '\n'; });
        return JobErrorCode(layer, input);
    });

    if (code == ChildCannotFilter)
        GTEST_SKIP() << "this system lets no process have system calls refused (seccomp)";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(LinesOf(notesFile), std::vector<std::string>{output + row.NoteAfterPath});
    EXPECT_EQ(ReadBytes(output), ExpectedBag(source, TestLockString));
    EXPECT_EQ(ModeOf(output), row.OutputMode);
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, SystemRefusing,
    ::testing::Values(
        TRefusalRow{"PermissionBits", &PermissionCalls,
                    ": could not give it the original's permissions 0750 (Operation not "
                    "permitted)",
                    0640},
        TRefusalRow{"ModificationTime", &TimeCalls,
                    ": could not give it the original's modification time (Operation not "
                    "permitted)",
                    InputMode}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly
