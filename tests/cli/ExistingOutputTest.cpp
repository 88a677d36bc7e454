/*
 * Checks what cofferly-cli does when the file it would write already exists, and what it reports
 * before asking for the lock string. The first test goes through the eight combinations of
 * direction, existing output and --force, each in its own folder and with a second FILE that must
 * succeed. The second gives only FILEs that cannot be done, with a lock string pipe that stays
 * silent. Both compare messages, file contents and the names left in the folder, so an unwanted
 * change or a leftover file shows.
 */
#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

// Filled by position, so the order of the fields matters to the initializer in the loop below.
struct TExistingCase {
    bool outputExists;
    bool force;
    bool lock;
};

// Names the case in a failure report: {true, false, false} gives "unlock, output exists".
std::string Describe(const TExistingCase& c) {
    return std::string(c.lock ? "lock" : "unlock") + (c.outputExists ? ", output exists" : "") +
           (c.force ? ", --force" : "");
}

// As gzip does: an existing output is kept and that FILE fails unless --force is given, and the
// FILEs after it are still done.
TEST(CliExistingOutput, KeptWithoutForce_ReplacedWithForce) {
    const TBytes source = SampleBytes(9000, 61);
    const TBytes other = SampleBytes(300, 62);
    // Longer than either new output, which is 3 blocks or 12288 bytes for the 9000 of source, so
    // old bytes left behind the new ones would break the comparison.
    const TBytes old = SampleBytes(20000, 63);
    for (const bool lock : {true, false}) {
        for (const bool outputExists : {false, true}) {
            for (const bool force : {false, true}) {
                const TExistingCase c{outputExists, force, lock};
                SCOPED_TRACE(Describe(c));
                const TTempFolder dir;
                const std::string input = lock ? "data.bin" : "data.bin.CFY";
                const std::string output = lock ? "data.bin.CFY" : "data.bin";
                // The unlocking input is a bag computed from source, so no earlier run of the
                // program is needed to make it.
                WriteBytes(dir.Path(input), lock ? source : ExpectedBag(source, "secret1"));
                WriteBytes(dir.Path("other.bin"), other);
                if (outputExists)
                    WriteBytes(dir.Path(output), old);
                std::vector<std::string> args = {input, "other.bin"};
                if (force)
                    args.insert(args.begin(), "--force");

                const TCliResult result = RunCli(Scripted(dir.Root(), "secret1\n", args));

                // The only combination that fails; --force changes nothing when there is no output
                // to replace.
                const bool kept = outputExists && !force;
                const std::string otherLine = "other.bin.CFY Has been created and is now LOCKED!\n";
                if (kept) {
                    EXPECT_EQ(result.ExitCode, 1);
                    // The message names the output, since that is the file in the way, not the
                    // FILE given.
                    EXPECT_EQ(result.Err, "cofferly-cli: " + output +
                                              ": already exists; not overwritten (use --force)\n");
                    EXPECT_EQ(result.Out, otherLine);
                    EXPECT_EQ(ReadBytes(dir.Path(output)), old);
                } else {
                    EXPECT_EQ(result.ExitCode, 0);
                    EXPECT_EQ(result.Err, "");
                    EXPECT_EQ(result.Out, output + " Has been created and is now " +
                                              (lock ? "LOCKED!\n" : "UN-Locked!\n") + otherLine);
                    EXPECT_EQ(ReadBytes(dir.Path(output)),
                              lock ? ExpectedBag(source, "secret1")
                                   : ExpectedUnlocked(source, "secret1"));
                }
                EXPECT_EQ(ReadBytes(dir.Path("other.bin.CFY")), ExpectedBag(other, "secret1"));
                // The four are the input, its output, other.bin and its bag; a kept output counts
                // just as a new one does.
                EXPECT_EQ(dir.Names().size(), 4u) << "a stray file was left";
            }
        }
    }
}

// What cannot be done is known before the lock string is asked for: with nothing left to do, a
// descriptor that never delivers is not waited on, and nothing is written.
TEST(CliExistingOutput, NothingLeftToDo_IsReportedWithoutAskingForTheLockString) {
    const TTempFolder dir;
    const TBytes old = SampleBytes(300, 64);
    WriteBytes(dir.Path("data.bin"), SampleBytes(300, 65));
    WriteBytes(dir.Path("data.bin.CFY"), old);
    std::filesystem::create_directory(dir.Path("folder"));
    // Each of the three fails for its own reason: an existing output, a folder, a missing file.
    TChildSetup setup = Scripted(dir.Root(), "", {"data.bin", "folder", "missing.bin"});
    // With no text and no end of file, a run that read the lock string would hang until Wait kills
    // it at its deadline and fails the test.
    setup.KeepLockStringOpen = true;

    const TCliResult result = RunCli(setup);

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err,
              "cofferly-cli: data.bin.CFY: already exists; not overwritten (use --force)\n"
              "cofferly-cli: folder is a directory -- ignored\n"
              "cofferly-cli: missing.bin: File not found (No such file or directory).\n");
    EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), old);
    // The full list of names also shows that no folder.CFY or missing.bin.CFY was made.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"data.bin", "data.bin.CFY", "folder"}));
}

} // namespace
} // namespace cofferly::test
