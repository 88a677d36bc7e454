#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

// Beyond the file size limit the system would kill the process half-way (SIGXFSZ); instead the
// output fails with the system's words, is thrown away, and the next FILE is still done.
TEST(CliFaults, OutputBeyondFileSizeLimit_FailsClearlyAndLeavesNothing) {
    const TTempFolder dir;
    WriteBytes(dir.Path("big.bin"), SampleBytes(200 << 10, 101));
    WriteBytes(dir.Path("small.bin"), SampleBytes(100, 102));
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {"big.bin", "small.bin"});
    setup.FileSizeLimit = 64 << 10;

    const TCliResult result = RunCli(setup);

    EXPECT_EQ(result.Signal, 0) << "killed by the file size limit";
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cofferly-cli: big.bin.CFY: I/O error 27 (File too large).\n");
    EXPECT_EQ(result.Out, "small.bin.CFY Has been created and is now LOCKED!\n");
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"big.bin", "small.bin", "small.bin.CFY"}));
}

// A write to standard output that fails is reported, as GNU tools do when they close it.
TEST(CliFaults, FullStandardOutput_IsReportedWithStatusOne) {
    struct TCase {
        const char* name;
        std::vector<std::string> args;
        std::string message;
    };
    const TCase cases[] = {
        {"result lines",
         {"data.bin"},
         "cofferly-cli: write error on standard output (No space left on device)\n"},
        {"data",
         {"-c", "data.bin"},
         "cofferly-cli: standard output: Disk full (No space left on device).\n"},
        {"help",
         {"--help"},
         "cofferly-cli: write error on standard output (No space left on device)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TTempFolder dir;
        WriteBytes(dir.Path("data.bin"), SampleBytes(100, 103));
        TChildSetup setup = Scripted(dir.Root(), "secret1\n", c.args);
        setup.StdoutPath = "/dev/full";

        const TCliResult result = RunCli(setup);

        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, c.message);
    }
}

// A name can neither fake a result line nor steer the terminal: it is shown quoted as ls does.
TEST(CliFaults, NamesWithControlCharacters_AreShownQuoted) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(100, 104);
    WriteBytes(dir.Path("a\nb.bin"), source);

    const TCliResult result =
        RunCli(Scripted(dir.Root(), "secret1\n", {"a\nb.bin", "x\x1b[2Jy", "it's\t.bin"}));

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "'a'$'\\n''b.bin.CFY' Has been created and is now LOCKED!\n");
    EXPECT_EQ(
        result.Err,
        "cofferly-cli: 'x'$'\\033''[2Jy': File not found (No such file or directory).\n"
        "cofferly-cli: 'it'\\''s'$'\\t''.bin': File not found (No such file or directory).\n");
    EXPECT_EQ(ReadBytes(dir.Path("a\nb.bin.CFY")), ExpectedBag(source, "secret1"));
}

// Started with its standard descriptors closed, the program must not get one of them for its new
// output and write its progress line into the bag.
TEST(CliFaults, StandardDescriptorsClosed_TheBagIsStillExact) {
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force ? "replacing a good bag" : "a new bag");
        const TTempFolder dir;
        const TBytes source = SampleBytes(100000, 105);
        WriteBytes(dir.Path("in.bin"), source);
        WriteBytes(dir.Path("ls.txt"), {'s', 'e', 'c', 'r', 'e', 't', '1', '\n'});
        if (force)
            WriteBytes(dir.Path("in.bin.CFY"), ExpectedBag(source, "secret1"));
        TChildSetup setup;
        const std::string options = force ? "--progress -q -f" : "--progress -q";
        setup.Command = ShellAroundCli("/bin/sh", "exec \"$@\" " + options +
                                                      " --lock-string-fd 3 in.bin 3<ls.txt"
                                                      " 0<&- 1>&- 2>&-");
        setup.WorkingDir = dir.Root().string();

        const TCliResult result = RunCli(setup);

        EXPECT_EQ(result.ExitCode, 0);
        EXPECT_EQ(ReadBytes(dir.Path("in.bin.CFY")), ExpectedBag(source, "secret1"));
    }
}

// A standard stream the program was started with closed is no data: what stands in for it only
// keeps files off its descriptor. Given as data, or as the lock string's descriptor, it fails
// with the system's words for a closed descriptor, and nothing is written.
TEST(CliFaults, StandardStreamClosedAtStart_IsRefusedAsData) {
    struct TCase {
        const char* Name;
        const char* Script;
        int Status;
        std::string Err;
    };
    const TCase cases[] = {
        {"standard output for -c", "exec \"$@\" -c -e --lock-string-fd 3 data.bin 3<ls.txt >&-", 1,
         "cofferly-cli: standard output: closed when the program started (Bad file descriptor); "
         "nothing done.\n"},
        {"standard output for -", "exec \"$@\" -d --lock-string-fd 3 - 3<ls.txt <data.bin >&-", 1,
         "cofferly-cli: standard output: closed when the program started (Bad file descriptor); "
         "nothing done.\n"},
        {"standard input as -", "exec \"$@\" -e --lock-string-fd 3 - 3<ls.txt <&-", 1,
         "cofferly-cli: standard input: closed when the program started (Bad file descriptor); "
         "nothing done.\n"},
        {"standard input for the lock string", "exec \"$@\" --lock-string-fd 0 data.bin <&-", 2,
         "cofferly-cli: cannot read the lock string from descriptor 0: Bad file descriptor\n"
         "Try 'cofferly-cli --help' for more information.\n"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempFolder dir;
        WriteBytes(dir.Path("data.bin"), SampleBytes(100, 104));
        WriteBytes(dir.Path("ls.txt"), {'s', 'e', 'c', 'r', 'e', 't', '1', '\n'});
        const std::vector<std::string> before = dir.Names();
        TChildSetup setup;
        setup.Command = ShellAroundCli("/bin/sh", c.Script);
        setup.WorkingDir = dir.Root().string();

        const TCliResult result = RunCli(setup);

        EXPECT_EQ(result.ExitCode, c.Status);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(dir.Names(), before);
    }
}

// Short of memory, the program names the file it could not do and exits 1; it does not abort.
TEST(CliFaults, OutOfMemory_NamesTheFileAndExitsOne) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "AddressSanitizer reserves far more memory than the limit this test sets";
#endif
    if (CliIsEmulated())
        GTEST_SKIP() << "under qemu-user the data limit is the emulator's: one set by the emulated "
                        "test never takes effect, and the emulator itself needs far more memory";
    const TTempFolder dir;
    WriteBytes(dir.Path("data.bin"), SampleBytes(5000, 106));
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {"data.bin"});
    // Enough for the libraries, too little for the job's two 1 MiB buffers.
    setup.DataLimit = 1536 << 10;

    const TCliResult result = RunCli(setup);

    if (result.ExitCode == 127 &&
        result.Err.find("while loading shared libraries") != std::string::npos)
        GTEST_SKIP() << "the libraries alone need more than the limit here: " << result.Err;
    EXPECT_EQ(result.Signal, 0);
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cofferly-cli: data.bin: not enough memory to lock or unlock it\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.bin"});
}

} // namespace
} // namespace cofferly::test
