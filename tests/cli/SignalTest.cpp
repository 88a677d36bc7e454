#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

struct TStopCase {
    int signal;
    bool outputExists; // and --force given
};

// A stop signal ends the job at work: its output is thrown away (an output that stood there
// before keeps its content), the FILEs after it are left undone, and the program ends by the
// same signal. The job is known to be under way once its progress shows.
TEST(CliSignals, StopSignalDuringJob_ThrowsOutputAwayAndEndsByThatSignal) {
    const TStopCase cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGHUP, false}, {SIGHUP, true}};
    const TBytes old = SampleBytes(5000, 91);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.outputExists ? ", output exists" : ""));
        const TTempFolder dir;
        MakeSparseFile(dir.Path("big.bin"), BigSize);
        WriteBytes(dir.Path("small.bin"), SampleBytes(100, 92));
        if (c.outputExists)
            WriteBytes(dir.Path("big.bin.CFY"), old);
        std::vector<std::string> args = {"--progress", "big.bin", "small.bin"};
        if (c.outputExists)
            args.insert(args.begin(), "--force");
        TCliProcess process(Scripted(dir.Root(), "secret1\n", args));

        ASSERT_TRUE(process.WaitForErr("big.bin: ")) << "the job never showed progress";
        process.Signal(c.signal);
        const TCliResult result = process.Wait();

        EXPECT_EQ(result.Signal, c.signal);
        EXPECT_TRUE(
            result.Err.ends_with("\ncofferly-cli: big.bin.CFY Program Halted. File erased\n"))
            << result.Err;
        EXPECT_EQ(result.Out, "");
        const std::vector<std::string> expected =
            c.outputExists ? std::vector<std::string>{"big.bin", "big.bin.CFY", "small.bin"}
                           : std::vector<std::string>{"big.bin", "small.bin"};
        EXPECT_EQ(dir.Names(), expected);
        if (c.outputExists) {
            EXPECT_EQ(ReadBytes(dir.Path("big.bin.CFY")), old);
        }
        EXPECT_EQ(fs::file_size(dir.Path("big.bin")), static_cast<std::uintmax_t>(BigSize));
    }
}

// A stop signal ends the program at once while it waits for the lock string on a descriptor
// that stays silent, and it ends by that signal.
TEST(CliSignals, StopSignalWhileWaitingForTheLockString_EndsByThatSignal) {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const TTempFolder dir;
        WriteBytes(dir.Path("data.bin"), SampleBytes(100, 94));
        TChildSetup setup = Scripted(dir.Root(), "", {"data.bin"});
        setup.KeepLockStringOpen = true;
        TCliProcess process(setup);
        if (!process.WaitUntilPolling())
            GTEST_SKIP() << "/proc does not show where a process waits, so the moment to send "
                            "the signal cannot be known";

        process.Signal(signal);
        const TCliResult result = process.Wait();

        EXPECT_EQ(result.Signal, signal);
        EXPECT_EQ(result.Err, "");
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.bin"});
    }
}

// A FIFO that no program writes to is waited for like any input: a stop signal ends that wait,
// its open included, and the program ends by that signal.
TEST(CliSignals, StopSignalWhileAFifoHasNoWriter_EndsByThatSignal) {
    const TTempFolder dir;
    ASSERT_EQ(::mkfifo(dir.Path("fifo").c_str(), 0600), 0);
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {"-c", "-e", "fifo"});
    setup.StdoutPath = "/dev/null";
    TCliProcess process(setup);
    if (!process.WaitUntilWaitingIn({"poll", "wait_for_partner"}))
        GTEST_SKIP() << "/proc does not show where a process waits, so the moment to send "
                        "the signal cannot be known";

    process.Signal(SIGTERM);
    const TCliResult result = process.Wait();

    EXPECT_EQ(result.Signal, SIGTERM);
    EXPECT_EQ(result.Err, "cofferly-cli: stopped; what was written to standard output is "
                          "incomplete\n");
}

// Ctrl-C reaches the whole foreground job, the shell included. bash, like an interactive shell,
// waits for the program and stops its loop only when the program has ended by SIGINT itself; one
// that merely exits 130 lets the loop go on. (dash would end at once on its own SIGINT, whatever
// the program did, and so could not tell.)
TEST(CliSignals, CtrlCInAShellLoop_StopsTheLoop) {
    const TTempFolder dir;
    MakeSparseFile(dir.Path("big.bin"), BigSize);
    WriteBytes(dir.Path("small.bin"), SampleBytes(100, 93));
    WriteBytes(dir.Path("lock.txt"), {'s', 'e', 'c', 'r', 'e', 't', '1', '\n'});
    TChildSetup setup;
    setup.Command = ShellAroundCli("/bin/bash", "for f in big.bin small.bin; do"
                                                " \"$@\" --progress --lock-string-fd 3 \"$f\" "
                                                "3<lock.txt; done; echo loop ended");
    setup.WorkingDir = dir.Root().string();
    TCliProcess shell(setup);

    ASSERT_TRUE(shell.WaitForErr("big.bin: ")) << "the first run never showed progress";
    shell.SignalGroup(SIGINT);
    const TCliResult result = shell.Wait();

    EXPECT_EQ(result.Signal, SIGINT);
    EXPECT_EQ(result.Out, "");
    EXPECT_FALSE(fs::exists(dir.Path("small.bin.CFY"))) << "the loop went on";
    EXPECT_FALSE(fs::exists(dir.Path("big.bin.CFY")));
}

} // namespace
} // namespace cofferly::test
