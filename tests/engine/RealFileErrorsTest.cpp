#include "ChildProcess.h"
#include "JobHarness.h"
#include "engine/InOutError.h"
#include "engine/PosixFileLayer.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace cofferly {
namespace {

using namespace test;

// Jobs whose input the system's file layer cannot use, each failing at the open of the input.

// Leaves a Unix socket file at path; the file stays after the socket is closed.
std::string MakeSocketFile(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof(address.sun_path) - 1);
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    if (!bound)
        throw std::runtime_error("cannot make a socket at " + path);
    return path;
}

struct TUnusableRow {
    const char* Name;
    // Prepares the folder and gives the input path.
    std::function<std::string(const TTempFolder&)> Prepare;
    int Code;
    std::string Message;
};

void PrintTo(const TUnusableRow& row, std::ostream* os) {
    *os << row.Name;
}

class UnusableInput : public ::testing::TestWithParam<TUnusableRow> {};

TEST_P(UnusableInput, FailsAfterModeChosen_CreatingNothing_FlagsKept) {
    const TUnusableRow& row = GetParam();
    TTempFolder folder;
    folder.Write("present.txt", SampleBytes(10));
    const std::string input = row.Prepare(folder);
    const std::vector<std::string> namesBefore = folder.Names();
    TJobHarness harness;

    try {
        harness.Run(input);
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), row.Code);
        EXPECT_EQ(std::string(error.what()), row.Message);
    }

    EXPECT_EQ(harness.Journal, std::vector<std::string>{"ModeChosen(lmLock, " + input + ")"});
    EXPECT_EQ(folder.Names(), namesBefore);
    EXPECT_TRUE(harness.Flags.Running);
    EXPECT_FALSE(harness.Flags.Halted);
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, UnusableInput,
    ::testing::Values(
        TUnusableRow{"MissingFile", [](const TTempFolder& f) { return f.Path("absent.txt"); },
                     ioFileNotFound, "File not found"},
        TUnusableRow{"MissingFolder",
                     [](const TTempFolder& f) { return f.Path("absent/data.txt"); },
                     ioInvalidFilename, "Invalid filename"},
        TUnusableRow{"FileUsedAsFolder",
                     [](const TTempFolder& f) { return f.Path("present.txt/data.txt"); },
                     ioInvalidFilename, "Invalid filename"},
        TUnusableRow{"Folder",
                     [](const TTempFolder& f) {
                         std::filesystem::create_directory(f.Path("folder.d"));
                         return f.Path("folder.d");
                     },
                     ioAccessDenied, "File access denied"},
        TUnusableRow{"NullDevice", [](const TTempFolder&) { return std::string("/dev/null"); },
                     ioAccessDenied, "File access denied"},
        TUnusableRow{"Socket", [](const TTempFolder& f) { return MakeSocketFile(f.Path("sock")); },
                     ioAccessDenied, "File access denied"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RealFiles, FifoWithoutWriter_FailsAsAccessDeniedWithoutBlocking) {
    TTempFolder folder;
    const std::string fifo = folder.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    EXPECT_EQ(RunInChild([&fifo] { return JobErrorCode(fifo); }, false, 20), ioAccessDenied);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"pipe"});
}

// Permission rows run the job as an ordinary user, since root may read and write any file.
struct TPermissionRow {
    const char* Name;
    mode_t InputMode;
    // An existing output with these permission bits; 0 for none.
    mode_t ExistingOutputMode;
    mode_t FolderMode;
    int Code;
};

void PrintTo(const TPermissionRow& row, std::ostream* os) {
    *os << row.Name;
}

class OrdinaryUser : public ::testing::TestWithParam<TPermissionRow> {};

TEST_P(OrdinaryUser, GetsAccessDeniedOnlyForFilesItMayNotReadOrReplace) {
    const TPermissionRow& row = GetParam();
    TTempFolder folder;
    const std::string work = folder.Path("work");
    std::filesystem::create_directory(work);
    const std::vector<std::uint8_t> source = SampleBytes(5000);
    const std::string input = folder.Write("work/data.bin", source);
    const std::string output = input + ".CFY";
    const std::vector<std::uint8_t> old(100, 0x42);
    if (row.ExistingOutputMode != 0) {
        folder.Write("work/data.bin.CFY", old);
        ASSERT_EQ(::chmod(output.c_str(), row.ExistingOutputMode), 0);
    }
    ASSERT_EQ(::chmod(input.c_str(), row.InputMode), 0);
    ASSERT_EQ(::chmod(work.c_str(), row.FolderMode), 0);

    EXPECT_EQ(RunAsOrdinaryUser(folder.Root(), [&input] { return JobErrorCode(input); }), row.Code);

    ASSERT_EQ(::chmod(work.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(input.c_str(), 0644), 0);
    EXPECT_EQ(ReadBytes(input), source);
    if (row.Code == 0) {
        EXPECT_EQ(ReadBytes(output), ExpectedBag(source, TestLockString));
    } else if (row.ExistingOutputMode != 0) {
        EXPECT_EQ(ReadBytes(output), old);
    }
    const std::size_t expectedNames = row.Code == 0 || row.ExistingOutputMode != 0 ? 2 : 1;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(work), {}),
              static_cast<std::ptrdiff_t>(expectedNames));
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, OrdinaryUser,
    ::testing::Values(TPermissionRow{"ReadOnlyInput", 0444, 0, 0755, 0},
                      TPermissionRow{"ReadOnlyInputOwnerOnly", 0400, 0, 0755, 0},
                      TPermissionRow{"UnreadableInput", 0200, 0, 0755, ioAccessDenied},
                      TPermissionRow{"ReadOnlyExistingOutput", 0644, 0444, 0755, ioAccessDenied},
                      TPermissionRow{"WritableExistingOutput", 0644, 0644, 0755, 0},
                      TPermissionRow{"FolderAllowsNoNewFile", 0644, 0, 0555, ioAccessDenied},
                      TPermissionRow{"FolderAllowsNoNewFileOverAnOldOutput", 0644, 0644, 0555,
                                     ioAccessDenied},
                      TPermissionRow{"WritableInput", 0644, 0, 0755, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RealFiles, FolderAllowingNoNewFile_IsNamedByTheError) {
    TTempFolder folder;
    const std::string work = folder.Path("work");
    std::filesystem::create_directory(work);
    const std::string input = folder.Write("work/data.bin", SampleBytes(10));
    ASSERT_EQ(::chmod(work.c_str(), 0555), 0);

    const int code = RunAsOrdinaryUser(folder.Root(), [&input, &work] {
        TPosixFileLayer layer;
        try {
            layer.CreateOutput(input + ".CFY", layer.OpenInput(input)->Identity(), eoReplace);
        } catch (const EInOutError& error) {
            return error.Path() == work && error.SystemError() == EACCES ? 0 : 1;
        }
        return 2;
    });

    ASSERT_EQ(::chmod(work.c_str(), 0755), 0);
    EXPECT_EQ(code, 0);
}

TEST(RealFiles, TooManyOpenFiles_FailsWithCode4) {
    TTempFolder folder;
    const std::string input = folder.Write("data.bin", SampleBytes(100));

    const int code = RunInChild([&input] {
        // A first job, on a missing file, makes the same calls while descriptors are still free:
        // the sanitizers' type checks need descriptors of their own the first time they see a call.
        if (JobErrorCode(input + ".missing") != ioFileNotFound)
            return 249;
        const rlimit limit{32, 32};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 250;
        while (::open("/dev/null", O_RDONLY) >= 0) {
        }
        if (errno != EMFILE)
            return 251;
        return JobErrorCode(input);
    });

    EXPECT_EQ(code, ioTooManyOpenFiles);
    EXPECT_FALSE(std::filesystem::exists(input + ".CFY"));
}

// Blocks wait in a 1 MiB buffer before they reach the file, so a full disk shows long after they
// were reported as written: the job fails as "Disk full", leaves nothing behind, and its last
// report tells the blocks that really reached the output, not the blocks counted.
TEST(RealFiles, FullDisk_FailsAsDiskFull_LeavingNothingBehind_ReportingWhatWasWritten) {
    // The output goes to a small file system of its own, mounted in a private mount namespace of
    // a child; the input is a link from there to a 2 MiB file outside it.
    TTempFolder folder;
    const std::string source = folder.Write("big.bin", SampleBytes(2 << 20));
    const std::string mountPoint = folder.Path("small");
    std::filesystem::create_directory(mountPoint);
    constexpr int NoFailure = 249, OtherFailure = 250, LeftBehind = 251;

    const int lastReport = RunWithPrivateMounts([&] {
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
            return ChildCannotMount;
        const std::string input = mountPoint + "/data.bin";
        std::filesystem::create_symlink(source, input);
        TJobHarness harness;
        harness.Observer.CountBlocksOnly();
        try {
            harness.Run(input);
            return NoFailure;
        } catch (const EInOutError& error) {
            if (error.Code() != ioDiskFull)
                return OtherFailure;
        }
        // Only the link may stand in the small file system afterwards.
        if (std::distance(std::filesystem::directory_iterator(mountPoint), {}) != 1)
            return LeftBehind;
        return static_cast<int>(harness.Observer.LastBlockProgress());
    });

    if (lastReport == ChildCannotMount)
        GTEST_SKIP() << "this system lets this user mount no small file system, not even in a "
                        "user namespace of its own";
    EXPECT_NE(lastReport, NoFailure) << "the job did not fail";
    EXPECT_NE(lastReport, OtherFailure) << "the job failed, but not as Disk full";
    EXPECT_NE(lastReport, LeftBehind) << "a file was left in the full file system";
    // 64 KiB hold 16 blocks at most; 255 were counted when the buffer failed to reach the disk.
    EXPECT_LE(lastReport, 16);
}

TEST(RealFiles, ReadThatFailsOutright_ThrowsTheSystemsCode) {
    // Reading a process's memory at address 0 fails with EIO, though the file is a regular one.
    TPosixFileLayer layer;
    const auto input = layer.OpenInput("/proc/self/mem");
    try {
        input->ReadBlock();
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), EIO);
    }
}

} // namespace
} // namespace cofferly
