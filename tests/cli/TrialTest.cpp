#include "CliProcess.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

TBytes Text(const std::string& text) {
    return {text.begin(), text.end()};
}

// Each bag is tried, its verdict printed on its own line, and nothing is written: the folder
// holds the bags alone afterwards. A kind the checks do not read cannot confirm the lock string,
// which exit status 3 tells.
TEST(CliTrial, EachBag_IsReportedAsTheKindItCameOutAs_AndNothingIsWritten) {
    const TTempFolder dir;
    const TBytes archive = MakeArchive("ordinary", dir.Path("made.zip"), "secret1");
    std::filesystem::remove(dir.Path("made.zip"));
    WriteBytes(dir.Path("data.zip.CFY"), ExpectedBag(archive, "secret1"));
    WriteBytes(dir.Path("paper.CFY"), ExpectedBag(Text("%PDF-1.4\n%%EOF\n"), "secret1"));
    WriteBytes(dir.Path("data.bin.CFY"), ExpectedBag(Text("\x01\x02\x03\x04\x05"), "secret1"));
    const std::vector<std::string> bags = dir.Names();

    const TCliResult known =
        RunCli(Scripted(dir.Root(), "secret1\n", {"-t", "data.zip.CFY", "paper.CFY"}));
    EXPECT_EQ(known.ExitCode, 0) << known.Err;
    EXPECT_EQ(known.Out, "data.zip.CFY: ok: ZIP archive; likely: its structure holds\n"
                         "paper.CFY: ok: PDF file; unsure: its structure shows some "
                         "mistyped lock strings, not most\n");
    EXPECT_EQ(known.Err, "");

    const TCliResult unknown =
        RunCli(Scripted(dir.Root(), "secret1\n", {"--test", "--verify", "data.bin.CFY"}));
    EXPECT_EQ(unknown.ExitCode, 3);
    EXPECT_EQ(unknown.Out, "data.bin.CFY: not judged: a kind the checks do not read, so the lock "
                           "string may be wrong\n");
    EXPECT_EQ(dir.Names(), bags);
}

// A bag the lock string does not open is named on standard error, the others are still tried.
TEST(CliTrial, BagOfAnotherLockString_IsRefusedAndTheRestTried) {
    const TTempFolder dir;
    const TBytes archive = MakeArchive("ordinary", dir.Path("made.zip"), "secret1");
    std::filesystem::remove(dir.Path("made.zip"));
    WriteBytes(dir.Path("mine.zip.CFY"), ExpectedBag(archive, "secret1"));
    WriteBytes(dir.Path("theirs.zip.CFY"), ExpectedBag(archive, "secret2"));
    WriteBytes(dir.Path("short.zip.CFY"), TBytes(100, 1));

    const TCliResult result = RunCli(Scripted(
        dir.Root(), "secret1\n", {"-t", "theirs.zip.CFY", "short.zip.CFY", "mine.zip.CFY"}));

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "mine.zip.CFY: ok: ZIP archive; likely: its structure holds\n");
    EXPECT_EQ(result.Err, "cofferly-cli: theirs.zip.CFY: Not a valid ZIP archive: the lock string "
                          "may be wrong (broken: end record or central directory).\n"
                          "cofferly-cli: short.zip.CFY: Not a bag file: its size is not a "
                          "multiple of 4096 bytes.\n");
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"mine.zip.CFY", "short.zip.CFY", "theirs.zip.CFY"}));
}

// The exit status tells a script the outcome of the whole run: 0 when every bag was confirmed by
// its kind's check, 1 when one was refused or could not be read, and otherwise 3 when one was of
// a kind the checks do not read.
TEST(CliTrial, ExitStatus_TellsConfirmedRefusedOrNotJudged) {
    const TTempFolder dir;
    const TBytes archive = MakeArchive("ordinary", dir.Path("made.zip"), "secret1");
    std::filesystem::remove(dir.Path("made.zip"));
    WriteBytes(dir.Path("right.zip.CFY"), ExpectedBag(archive, "secret1"));
    WriteBytes(dir.Path("wrong.zip.CFY"), ExpectedBag(archive, "secret2"));
    WriteBytes(dir.Path("paper.pdf.CFY"), ExpectedBag(Text("%PDF-1.4\n%%EOF\n"), "secret1"));
    WriteBytes(dir.Path("data.bin.CFY"), ExpectedBag(Text("\x01\x02\x03\x04\x05"), "secret1"));
    WriteBytes(dir.Path("noise.CFY"), ExpectedBag(SampleBytes(6000, 7), "secret1"));
    WriteBytes(dir.Path("short.zip.CFY"), TBytes(100, 1));
    struct TCase {
        std::vector<std::string> Bags;
        int Status;
    };
    const TCase cases[] = {
        {{"right.zip.CFY"}, 0},
        {{"right.zip.CFY", "paper.pdf.CFY"}, 0},
        {{"wrong.zip.CFY"}, 1},
        {{"short.zip.CFY"}, 1},
        {{"data.bin.CFY"}, 3},
        {{"noise.CFY"}, 3},
        {{"right.zip.CFY", "data.bin.CFY"}, 3},
        {{"data.bin.CFY", "wrong.zip.CFY"}, 1},
        {{"wrong.zip.CFY", "data.bin.CFY"}, 1},
        {{"short.zip.CFY", "data.bin.CFY", "right.zip.CFY"}, 1},
    };
    for (const TCase& c : cases) {
        std::string names;
        for (const std::string& bag : c.Bags)
            names += bag + " ";
        SCOPED_TRACE(names);
        std::vector<std::string> args{"-q", "-t"};
        args.insert(args.end(), c.Bags.begin(), c.Bags.end());

        const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", args));

        EXPECT_EQ(result.ExitCode, c.Status) << result.Err;
    }
}

} // namespace
} // namespace cofferly::test
