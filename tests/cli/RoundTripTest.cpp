/*
 * Locks and unlocks files with the program and compares the results with bytes computed by the
 * formula helpers. Most unlocking tests start from a bag made by ExpectedBag, so a fault in
 * locking cannot hide one in unlocking. Around that core the tests pin the result lines on
 * standard output, the -v lines on standard error, where an unlocked file is cut, and how unusual
 * FILE names and sizes are handled.
 */
#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <regex>

namespace cofferly::test {
namespace {

// Sizes around the block edges: empty, short, one block, one block and a byte, several blocks.
constexpr std::size_t RoundTripSizes[] = {0, 1, 4095, 4096, 4097, 10000, 3 * 4096};

TEST(CliRoundTrip, LockThenUnlock_GivesFormulaBagAndSourceBack) {
    for (const std::size_t size : RoundTripSizes) {
        SCOPED_TRACE("source of " + std::to_string(size) + " bytes");
        const TTempFolder dir;
        const TBytes source = SampleBytes(size, static_cast<std::uint32_t>(size));
        WriteBytes(dir.Path("data.bin"), source);

        const TCliResult locked = RunCli(Scripted(dir.Root(), "secret1\n", {"data.bin"}));
        EXPECT_EQ(locked.ExitCode, 0);
        EXPECT_EQ(locked.Out, "data.bin.CFY Has been created and is now LOCKED!\n");
        EXPECT_EQ(locked.Err, "");
        const TBytes bag = ReadBytes(dir.Path("data.bin.CFY"));
        EXPECT_EQ(bag, ExpectedBag(source, "secret1"));
        EXPECT_EQ(ReadBytes(dir.Path("data.bin")), source) << "the source must stay as it was";

        // With the source gone, the data.bin read below can only come from unlocking, and its name
        // is free for the output.
        std::filesystem::remove(dir.Path("data.bin"));
        const TCliResult unlocked = RunCli(Scripted(dir.Root(), "secret1\n", {"data.bin.CFY"}));
        EXPECT_EQ(unlocked.ExitCode, 0);
        EXPECT_EQ(unlocked.Out, "data.bin Has been created and is now UN-Locked!\n");
        EXPECT_EQ(unlocked.Err, "");
        // An empty file's bag is all fill, and nothing of it is left.
        EXPECT_EQ(ReadBytes(dir.Path("data.bin")),
                  size == 0 ? TBytes{} : ExpectedUnlocked(source, "secret1"));
        EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), bag) << "the bag file must stay as it was";
    }
}

TEST(CliRoundTrip, BagNameInAnyLetterCase_IsUnlockedIntoNameWithoutExtension) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(5000, 7);
    // The helper writes the bag under a mixed-case ending; the output name must lose exactly those
    // four characters, .cFy, and keep .dat.
    WriteBytes(dir.Path("notes.dat.cFy"), ExpectedBag(source, "secret1"));

    const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", {"notes.dat.cFy"}));

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "notes.dat Has been created and is now UN-Locked!\n");
    EXPECT_EQ(ReadBytes(dir.Path("notes.dat")), ExpectedUnlocked(source, "secret1"));
}

TEST(CliRoundTrip, QuietOption_PrintsNothingButStillLocks) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(100, 5);
    WriteBytes(dir.Path("data.bin"), source);

    const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", {"--quiet", "data.bin"}));

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), ExpectedBag(source, "secret1"));
}

// -v tells, for each FILE, the mode, both ends, the size written and the time taken, and for an
// unlocked one what the checks made of it.
TEST(CliRoundTrip, VerboseOption_TellsModePathsSizeAndTimeOnStandardError) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(5000, 8);
    WriteBytes(dir.Path("data.bin"), source);
    WriteBytes(dir.Path("notes.CFY"), ExpectedBag(source, "secret1"));

    const TCliResult result =
        RunCli(Scripted(dir.Root(), "secret1\n", {"-qv", "data.bin", "notes.CFY"}));

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "");
    // Here -q removes the result lines while -v still writes, and the pattern must match all of
    // standard error. 5000 bytes need two blocks, 2 * 4096 = 8192; the unlocked file shows the
    // same size because its kind is unknown and the fill stays. The seconds are left open, as they
    // vary between runs.
    const std::regex expected("cofferly-cli: lock data.bin -> data.bin.CFY: 8192 bytes in "
                              "[0-9]+\\.[0-9]{3} s\n"
                              "cofferly-cli: unlock notes.CFY -> notes: 8192 bytes in "
                              "[0-9]+\\.[0-9]{3} s; a kind the checks do not read: whole last "
                              "block kept\n");
    EXPECT_TRUE(std::regex_match(result.Err, expected)) << result.Err;
}

// -v also tells, for a kind the format check reads, where the unlocked file was cut or why its
// whole last block was kept.
TEST(CliRoundTrip, VerboseOption_TellsWhereAKnownKindWasCut) {
    // Exact tells whether the unlocked file must equal the source byte for byte. It is false where
    // the last block is kept whole: the 10 bytes of "plain text" then come out with their fill,
    // and the test insists on that difference.
    struct TCase {
        const char* Content;
        const char* Finding;
        bool Exact;
    };
    const TCase cases[] = {
        {"%PDF-1.4\n%%EOF\n", "PDF file: cut where it ends", true},
        {"%PDF-1.4\n%%EOF\njunk\n", "PDF file: data after its end kept, cut where the fill starts",
         true},
        {"%PDF-1.4\nno end\n", "PDF file: end not settled, whole last block kept", false},
        {"plain text\n", "text file: cut where it ends", true},
        {"plain text",
         "text file: end not settled (its last line has no line end), whole last block kept",
         false},
        {"\x01\x02\x03\x04\x05", "a kind the checks do not read: whole last block kept", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Content);
        const TTempFolder dir;
        const std::string content = c.Content;
        const TBytes source(content.begin(), content.end());
        WriteBytes(dir.Path("paper.CFY"), ExpectedBag(source, "secret1"));

        const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", {"-qv", "paper.CFY"}));

        EXPECT_EQ(result.ExitCode, 0);
        // The leading semicolon and the line end pin the finding as the whole tail of the line, so
        // a longer or shorter wording fails too.
        EXPECT_NE(result.Err.find(std::string("; ") + c.Finding + "\n"), std::string::npos)
            << result.Err;
        EXPECT_EQ(ReadBytes(dir.Path("paper")) == source, c.Exact);
    }
}

// The size -v tells is that of the output as it stands: a bag as written, an unlocked file after
// the cut, and the same file uncut with --whole-blocks.
TEST(CliRoundTrip, VerboseOption_TellsTheSizeOfTheOutputAsWritten) {
    struct TCase {
        std::vector<std::string> Args;
        const char* Line;
    };
    // The PDF text is 9 + 6 = 15 bytes, which the cut restores even with --no-check. Sent to
    // standard output, the same bag counts its whole block of 4096. The 11 bytes in notes.CFY are
    // of no known kind and keep their block too, while the 5000 of data.bin round up to 8192.
    const TCase cases[] = {
        {{"data.bin"}, "lock data.bin -> data.bin.CFY: 8192 bytes in "},
        {{"paper.pdf.CFY"}, "unlock paper.pdf.CFY -> paper.pdf: 15 bytes in "},
        {{"--no-check", "paper.pdf.CFY"}, "unlock paper.pdf.CFY -> paper.pdf: 15 bytes in "},
        {{"--whole-blocks", "paper.pdf.CFY"}, "unlock paper.pdf.CFY -> paper.pdf: 4096 bytes in "},
        {{"notes.CFY"}, "unlock notes.CFY -> notes: 4096 bytes in "},
        {{"-c", "paper.pdf.CFY"}, "unlock paper.pdf.CFY -> standard output: 4096 bytes in "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Line);
        const TTempFolder dir;
        const std::string pdf = "%PDF-1.4\n%%EOF\n";
        WriteBytes(dir.Path("data.bin"), SampleBytes(5000, 8));
        WriteBytes(dir.Path("paper.pdf.CFY"), ExpectedBag({pdf.begin(), pdf.end()}, "secret1"));
        WriteBytes(dir.Path("notes.CFY"), ExpectedBag(SampleBytes(11, 9), "secret1"));
        std::vector<std::string> args{"-qv"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());

        const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", args));

        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        // The comparison stops after "in ", since the time that follows differs from run to run.
        EXPECT_TRUE(result.Err.starts_with(std::string("cofferly-cli: ") + c.Line)) << result.Err;
    }
}

TEST(CliRoundTrip, FileNamedAfterDoubleDash_IsTakenEvenWhenItLooksLikeAnOption) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(100, 6);
    WriteBytes(dir.Path("--quiet"), source);

    // Without the double dash the name would be read as the quiet option, and no FILE would be
    // left to lock.
    const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", {"--", "--quiet"}));

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "--quiet.CFY Has been created and is now LOCKED!\n");
    EXPECT_EQ(ReadBytes(dir.Path("--quiet.CFY")), ExpectedBag(source, "secret1"));
}

// As gzip does: any name is taken, however short.
TEST(CliRoundTrip, NamesShorterThanTheExtension_AreLockedAndUnlockedLikeAnyOther) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(5000, 19);
    WriteBytes(dir.Path("a.c"), source);

    const TCliResult locked = RunCli(Scripted(dir.Root(), "secret1\n", {"a.c"}));
    EXPECT_EQ(locked.ExitCode, 0);
    EXPECT_EQ(locked.Out, "a.c.CFY Has been created and is now LOCKED!\n");
    EXPECT_EQ(ReadBytes(dir.Path("a.c.CFY")), ExpectedBag(source, "secret1"));

    // Renamed so that unlocking writes b and not a.c, which still exists. Taking the ending off
    // b.CFY leaves a name of a single character.
    std::filesystem::rename(dir.Path("a.c.CFY"), dir.Path("b.CFY"));
    const TCliResult unlocked = RunCli(Scripted(dir.Root(), "secret1\n", {"b.CFY"}));
    EXPECT_EQ(unlocked.ExitCode, 0);
    EXPECT_EQ(unlocked.Out, "b Has been created and is now UN-Locked!\n");
    EXPECT_EQ(ReadBytes(dir.Path("b")), ExpectedUnlocked(source, "secret1"));
}

// Files under /proc report the size 0 and still read data: they are read to where reading ends.
// The program's own command line, made longer than a block, is such a file with known bytes.
TEST(CliRoundTrip, FileReadingBeyondItsReportedSize_IsLockedWhole) {
    const TTempFolder dir;
    // Every argument is spelled out because the program will read this very list back. The cluster
    // of 10000 q's makes the data longer than two blocks (8192 bytes), and -o . puts the bag into
    // the working folder, since none can be created under /proc.
    const std::vector<std::string> args = {
        "--lock-string-fd", "0", "-o", ".", "-" + std::string(10000, 'q'), "/proc/self/cmdline"};
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {});
    // Replaces the arguments from Scripted but keeps its lock string and folder; any extra
    // argument would make the real command line differ from the one built below.
    setup.Args = args;
    // The kernel ends each argument with a zero byte, the last one included. It is appended as a
    // char because a string literal holding only a zero byte would add nothing.
    std::string commandLine = CliPath() + '\0';
    for (const auto& arg : args)
        commandLine += arg + '\0';

    const TCliResult result = RunCli(setup);

    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadBytes(dir.Path("cmdline.CFY")),
              ExpectedBag(TBytes(commandLine.begin(), commandLine.end()), "secret1"));
}

} // namespace
} // namespace cofferly::test
