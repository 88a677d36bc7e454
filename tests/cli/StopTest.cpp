#include "CliProcess.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace cofferly::test {
namespace {

namespace fs = std::filesystem;

// Large but sparse: reading zeros costs no disk, yet locking it takes long enough to stop.
constexpr off_t BigSize = off_t{2} << 30;

void MakeSparseFile(const fs::path& path, off_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

bool HasBytes(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return !error && size > 0;
}

// Waits, woken by the folder's change events, until file has bytes in it; false when the
// process ends first or nothing comes within a generous bound.
bool WaitForBytes(const fs::path& file, const TCliProcess& process) {
    const int events = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (events < 0)
        return false;
    ::inotify_add_watch(events, file.parent_path().c_str(), IN_CREATE | IN_MODIFY);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool found = false;
    while (!(found = HasBytes(file)) && process.Running() &&
           std::chrono::steady_clock::now() < deadline) {
        pollfd entry{events, POLLIN, 0};
        // The bound only lets a process that ended without writing be noticed.
        ::poll(&entry, 1, 100);
        char buffer[4096];
        while (::read(events, buffer, sizeof buffer) > 0) {
        }
    }
    ::close(events);
    return found;
}

TEST(CliStop, StopSignalDuringJob_ErasesOutputAndLeavesRestUndone) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGTERM");
        const TTempFolder dir;
        MakeSparseFile(dir.Path("big.bin"), BigSize);
        WriteBytes(dir.Path("small.bin"), SampleBytes(100, 41));
        TCliProcess process(Scripted(dir.Root(), "secret1\n", {"big.bin", "small.bin"}));

        ASSERT_TRUE(WaitForBytes(dir.Path("big.bin.CFY"), process)) << "the job never wrote";
        process.Signal(signal);
        const TCliResult result = process.Wait();

        EXPECT_EQ(result.ExitCode, 130);
        EXPECT_FALSE(fs::exists(dir.Path("big.bin.CFY")));
        EXPECT_FALSE(fs::exists(dir.Path("small.bin.CFY")));
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err, "big.bin.CFY Program Halted. File erased\n");
        EXPECT_EQ(fs::file_size(dir.Path("big.bin")), static_cast<std::uintmax_t>(BigSize));
    }
}

} // namespace
} // namespace cofferly::test
