/*
 * Runs cofferly-cli on several FILEs in one call and checks that one lock string, fed on standard
 * input, serves them all. The tests fill a fresh folder, start the program through Scripted and
 * RunCli, then compare the exit status, both output streams and the files on disk. The expected
 * bytes come from ExpectedBag and ExpectedUnlocked, so a result is held against the format's
 * formulas and not against the program's own output.
 */
#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

// The extension picks the direction for each file: a.bin and b.txt gain .CFY, while c.dat.cfy,
// with a lower-case extension, loses it.
TEST(CliBatch, SeveralFiles_AreLockedAndUnlockedWithOneLockString) {
    const TTempFolder dir;
    // The sizes give bags of 1, 3 and 2 blocks: 10 bytes fit in 4096, 9000 need 12288, and 4097
    // spill one byte into a second block.
    const TBytes a = SampleBytes(10, 21);
    const TBytes b = SampleBytes(9000, 22);
    const TBytes c = SampleBytes(4097, 23);
    WriteBytes(dir.Path("a.bin"), a);
    WriteBytes(dir.Path("b.txt"), b);
    WriteBytes(dir.Path("c.dat.cfy"), ExpectedBag(c, "secret1"));

    const TCliResult result =
        RunCli(Scripted(dir.Root(), "secret1\n", {"a.bin", "b.txt", "c.dat.cfy"}));

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(result.Out, "a.bin.CFY Has been created and is now LOCKED!\n"
                          "b.txt.CFY Has been created and is now LOCKED!\n"
                          "c.dat Has been created and is now UN-Locked!\n");
    EXPECT_EQ(ReadBytes(dir.Path("a.bin.CFY")), ExpectedBag(a, "secret1"));
    EXPECT_EQ(ReadBytes(dir.Path("b.txt.CFY")), ExpectedBag(b, "secret1"));
    // c.dat comes out 8192 bytes long: the 4097 of c, then 4095 key bytes where the fill was.
    EXPECT_EQ(ReadBytes(dir.Path("c.dat")), ExpectedUnlocked(c, "secret1"));
}

struct TFailureCase {
    const char* name;
    std::string badFile;
    std::string message;
};

// A failing file is reported with the window's message, the system's own words for the cause and
// one full stop, and the files after it are still done. A folder is left alone, as gzip does.
TEST(CliBatch, FailingFileAmongOthers_IsReportedAndTheRestDone) {
    const std::vector<TFailureCase> cases = {
        {"missing file", "missing.bin",
         "cofferly-cli: missing.bin: File not found (No such file or directory).\n"},
        {"missing folder", "nofolder/x.bin",
         "cofferly-cli: nofolder/x.bin: Invalid filename (No such file or directory).\n"},
        {"a bag name of nothing but the extension", ".CFY",
         "cofferly-cli: .CFY: Invalid filename.\n"},
        {"a folder", "folder", "cofferly-cli: folder is a directory -- ignored\n"},
        {"a bag of a size no lock gives", "junk.bin.CFY",
         "cofferly-cli: junk.bin.CFY: Not a bag file: its size is not a multiple of 4096 "
         "bytes.\n"},
    };
    const TBytes a = SampleBytes(100, 24);
    const TBytes b = SampleBytes(200, 25);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new folder, since the bags made by the case before would make a.bin
        // and b.bin fail without --force.
        const TTempFolder dir;
        WriteBytes(dir.Path("a.bin"), a);
        WriteBytes(dir.Path("b.bin"), b);
        // One whole block is a valid bag size, so only the name can make this one fail; the 1000
        // bytes below fail by their size.
        WriteBytes(dir.Path(".CFY"), SampleBytes(4096, 26));
        WriteBytes(dir.Path("junk.bin.CFY"), SampleBytes(1000, 26));
        std::filesystem::create_directory(dir.Path("folder"));

        const TCliResult result =
            RunCli(Scripted(dir.Root(), "secret1\n", {"a.bin", c.badFile, "b.bin"}));

        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, c.message);
        EXPECT_EQ(result.Out, "a.bin.CFY Has been created and is now LOCKED!\n"
                              "b.bin.CFY Has been created and is now LOCKED!\n");
        EXPECT_EQ(ReadBytes(dir.Path("a.bin.CFY")), ExpectedBag(a, "secret1"));
        EXPECT_EQ(ReadBytes(dir.Path("b.bin.CFY")), ExpectedBag(b, "secret1"));
    }
}

// Someone who tries to hand the secret over as an argument gets it treated as a file name: it is
// never used to lock anything.
TEST(CliBatch, ExtraArgument_IsAFileNeverTheLockString) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(3000, 27);
    WriteBytes(dir.Path("data.bin"), source);

    // The bag must match other12, the line from standard input, although secret1 is present among
    // the arguments.
    const TCliResult result = RunCli(Scripted(dir.Root(), "other12\n", {"data.bin", "secret1"}));

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cofferly-cli: secret1: File not found (No such file or directory).\n");
    EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), ExpectedBag(source, "other12"));
}

} // namespace
} // namespace cofferly::test
