/*
 * Runs cofferly-cli against a pseudo-terminal and checks what it asks, shows and refuses there.
 * The tests of the questions start the program, wait for each prompt, type an answer and then wait
 * for the end. The other tests let RunCli finish and look at the output afterwards. A prompt must
 * have shown before echo is looked at or a key typed, since until then the terminal may still be
 * echoing.
 */
#include "CliProcess.h"
#include "Pty.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <csignal>
#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so neither the transcript nor the files of one
// test reach another. A skip in SetUp also keeps the test body from running.
class CliTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        if (!pty.Ok())
            GTEST_SKIP() << "no pseudo-terminal on this machine";
    }

    // cofferly-cli on files, with the pseudo-terminal as its controlling terminal.
    TChildSetup OnTerminal(std::vector<std::string> args) const {
        // No lock string is supplied here, so the program has to ask for it on the terminal.
        // Standard error is not sent to the terminal either, which lets tests check messages in
        // result.Err and prompts in the transcript.
        TChildSetup setup;
        setup.Args = std::move(args);
        setup.WorkingDir = dir.Root().string();
        setup.TerminalPath = pty.TerminalPath();
        return setup;
    }

    TPty pty;
    TTempFolder dir;
};

TEST_F(CliTerminal, Locking_AsksTwiceWithoutEchoAndLocks) {
    const TBytes source = SampleBytes(5000, 51);
    WriteBytes(dir.Path("data.bin"), source);
    TCliProcess process(OnTerminal({"data.bin"}));

    ASSERT_TRUE(pty.WaitFor("Lock string: "));
    EXPECT_FALSE(pty.EchoOn());
    pty.Type("secret1\n");
    // Neither prompt text is contained in the other, so this wait cannot be met by the first
    // prompt.
    ASSERT_TRUE(pty.WaitFor("Lock string again: "));
    EXPECT_FALSE(pty.EchoOn());
    pty.Type("secret1\n");
    const TCliResult result = process.Wait();

    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), ExpectedBag(source, "secret1"));
    EXPECT_EQ(pty.Transcript().find("secret1"), std::string::npos) << "the lock string was shown";
    // Looked at after the program has ended, so this is the state it leaves to the user's shell.
    EXPECT_TRUE(pty.EchoOn());
}

TEST_F(CliTerminal, TwoDifferentEntries_AreRefusedAndEchoComesBack) {
    WriteBytes(dir.Path("data.bin"), SampleBytes(100, 52));
    TCliProcess process(OnTerminal({"data.bin"}));

    ASSERT_TRUE(pty.WaitFor("Lock string: "));
    pty.Type("secret1\n");
    ASSERT_TRUE(pty.WaitFor("Lock string again: "));
    pty.Type("secret2\n");
    const TCliResult result = process.Wait();

    EXPECT_EQ(result.ExitCode, 2);
    EXPECT_NE(result.Err.find("the two lock strings typed differ"), std::string::npos);
    // The two entries differ in their last character only; searching for the part they share finds
    // either one.
    EXPECT_EQ(result.Err.find("secret"), std::string::npos) << "a lock string was shown";
    EXPECT_FALSE(fs::exists(dir.Path("data.bin.CFY")));
    EXPECT_TRUE(pty.EchoOn());
}

// The name ending in .CFY selects unlocking, where a mistyped lock string cannot spoil new data,
// so one entry is enough.
TEST_F(CliTerminal, UnlockingOnly_AsksOnce) {
    const TBytes source = SampleBytes(5000, 53);
    WriteBytes(dir.Path("data.bin.CFY"), ExpectedBag(source, "secret1"));
    TCliProcess process(OnTerminal({"data.bin.CFY"}));

    ASSERT_TRUE(pty.WaitFor("Lock string: "));
    pty.Type("secret1\n");
    const TCliResult result = process.Wait();

    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // Compared with ExpectedUnlocked and not with source, because unlocked data of this kind can
    // carry key bytes after its end.
    EXPECT_EQ(ReadBytes(dir.Path("data.bin")), ExpectedUnlocked(source, "secret1"));
    EXPECT_EQ(pty.Transcript().find("again"), std::string::npos);
}

TEST_F(CliTerminal, CtrlCWhileAsking_RestoresEchoAndEndsBySigint) {
    WriteBytes(dir.Path("data.bin"), SampleBytes(100, 54));
    TCliProcess process(OnTerminal({"data.bin"}));

    ASSERT_TRUE(pty.WaitFor("Lock string: "));
    ASSERT_FALSE(pty.EchoOn());
    // Byte 3 is Ctrl-C: the terminal turns it into SIGINT for the program in its foreground, which
    // needs the controlling terminal set by OnTerminal. It comes after three characters and no
    // newline, so the signal arrives in the middle of an entry.
    pty.Type("sec\x03");
    const TCliResult result = process.Wait();

    EXPECT_EQ(result.Signal, SIGINT);
    EXPECT_TRUE(pty.EchoOn());
    EXPECT_FALSE(fs::exists(dir.Path("data.bin.CFY")));
}

// 512 blocks: enough for the progress line, which first shows after 256 blocks. The line names
// the file without its folders, so that it stays short enough not to wrap.
TEST_F(CliTerminal, ProgressOnTerminal_IsOneLineRewrittenInPlace) {
    fs::create_directory(dir.Path("folder"));
    // 2 << 20 bytes are 2 MiB, which makes 512 blocks of 4096 bytes.
    WriteBytes(dir.Path("folder/data.bin"), SampleBytes(2 << 20, 55));
    // The lock string comes through a descriptor, so no prompt mixes with the progress line in the
    // transcript.
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {"folder/data.bin"});
    setup.TerminalPath = pty.TerminalPath();
    setup.StderrToTerminal = true;

    const TCliResult result = RunCli(setup);
    const std::string shown = pty.Transcript();

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "folder/data.bin.CFY Has been created and is now LOCKED!\n");
    // The carriage return at the start brings the cursor back to the first column, which is how
    // each new drawing covers the one before.
    EXPECT_TRUE(shown.starts_with("\rdata.bin: ")) << "not the file's own name: " << shown;
    EXPECT_NE(shown.find("data.bin: 100%  "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" MiB/s  "), std::string::npos) << shown;
    // Blanks may cover the end of a longer line drawn before; the terminal shows \n as \r\n.
    EXPECT_TRUE(shown.substr(0, shown.find_last_not_of(" \r\n") + 1).ends_with(" left")) << shown;
    EXPECT_TRUE(shown.ends_with("\r\n")) << shown;
    // The first newline being the last character proves that all drawings shared one line.
    EXPECT_EQ(shown.find('\n'), shown.size() - 1) << "more than one line: " << shown;
}

TEST_F(CliTerminal, ProgressSwitchedOff_IsNotShownOnTheTerminal) {
    // As large as the file in the test above, so a missing line is due to the option and not to a
    // short job.
    WriteBytes(dir.Path("data.bin"), SampleBytes(2 << 20, 57));
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {"--no-progress", "data.bin"});
    setup.TerminalPath = pty.TerminalPath();
    setup.StderrToTerminal = true;

    const TCliResult result = RunCli(setup);

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(pty.Transcript(), "");
}

// Bag bytes are no use on a screen, and unlocked data ends in key bytes that spell out the lock
// string: neither is written to a terminal, and nothing is started.
TEST_F(CliTerminal, DataForStandardOutputOnTerminal_IsRefused) {
    const TBytes source = SampleBytes(100, 58);
    WriteBytes(dir.Path("data.bin"), source);
    WriteBytes(dir.Path("data.bin.CFY"), ExpectedBag(source, "secret1"));
    // Both directions, each once with a named file and once with standard input, where a mode has
    // to be given because there is no name to tell it from.
    const std::vector<std::vector<std::string>> calls = {
        {"-c", "data.bin"}, {"-c", "data.bin.CFY"}, {"--lock", "-"}, {"--unlock", "-"}};
    for (const auto& args : calls) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        TChildSetup setup = OnTerminal(args);
        // Descriptor 3 leaves standard input free for the data of the calls that name "-".
        setup.Args.insert(setup.Args.begin(), "--lock-string-fd=3");
        setup.LockStringInput = "secret1\n";
        setup.LockStringFd = 3;
        setup.StdoutToTerminal = true;

        const TCliResult result = RunCli(setup);

        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_NE(result.Err.find("cofferly-cli: standard output is a terminal"), std::string::npos)
            << result.Err;
        EXPECT_EQ(pty.Transcript(), "") << "something was written to the terminal";
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"data.bin", "data.bin.CFY"}));
}

TEST_F(CliTerminal, ProgressWithErrorOutputNotATerminal_IsNotShown) {
    // Large enough for progress to show, but here standard error is captured and is no terminal,
    // so it has to stay empty.
    WriteBytes(dir.Path("data.bin"), SampleBytes(2 << 20, 56));

    const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", {"data.bin"}));

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
}

} // namespace
} // namespace cofferly::test
