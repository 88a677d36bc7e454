/*
 * Checks the -o option: outputs land in the given folder under the last part of the FILE's name,
 * and a folder that refuses them is reported by name. Both tests build a small tree, run the
 * program with it as working folder, and look at the messages as well as at what exists
 * afterwards.
 */
#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly::test {
namespace {

namespace fs = std::filesystem;

TEST(CliOutputDir, Outputs_GoIntoTheFolderUnderTheirUsualNames) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(6000, 71);
    const TBytes bagged = SampleBytes(5000, 72);
    fs::create_directories(dir.Path("in/deep"));
    fs::create_directory(dir.Path("try"));
    WriteBytes(dir.Path("in/data.bin"), source);
    WriteBytes(dir.Path("in/deep/notes.dat.CFY"), ExpectedBag(bagged, "secret1"));

    const TCliResult result = RunCli(
        Scripted(dir.Root(), "secret1\n", {"-o", "try", "in/data.bin", "in/deep/notes.dat.CFY"}));

    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Out, "try/data.bin.CFY Has been created and is now LOCKED!\n"
                          "try/notes.dat Has been created and is now UN-Locked!\n");
    EXPECT_EQ(ReadBytes(dir.Path("try/data.bin.CFY")), ExpectedBag(source, "secret1"));
    EXPECT_EQ(ReadBytes(dir.Path("try/notes.dat")), ExpectedUnlocked(bagged, "secret1"));
    // The folders of the sources must have gained nothing; an output written beside its FILE would
    // show here.
    EXPECT_FALSE(fs::exists(dir.Path("in/data.bin.CFY")));
    EXPECT_FALSE(fs::exists(dir.Path("in/deep/notes.dat")));
}

// The failure names the folder that refuses the new file, not the FILE. Root may write
// anywhere, so as root the program runs as an unprivileged user instead.
TEST(CliOutputDir, UnwritableFolder_IsNamedInTheMessage) {
    const TTempFolder dir;
    const bool root = ::geteuid() == 0;
    ::chmod(dir.Root().c_str(), 0755);
    // The folder has just been opened to 0755 so that another user can enter it to reach this
    // file.
    WriteBytes(dir.Path("data.bin"), SampleBytes(100, 73));
    // Its mode 0555 still allows entering and listing, so creating the output is what fails, and
    // is_empty below can look inside.
    fs::create_directory(dir.Path("locked-away"));
    ::chmod(dir.Path("locked-away").c_str(), 0555);
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {"-o", "locked-away", "data.bin"});
    if (root) {
        // A copy every user may run, wherever the build folder lies.
        fs::copy_file(CliPath(), dir.Path("cofferly-cli"));
        ::chmod(dir.Path("cofferly-cli").c_str(), 0755);
        // Only the command changes to the copy; the arguments and lock string from Scripted stay
        // in place.
        setup.Command = CliCommand(dir.Path("cofferly-cli"));
        setup.RunAsUser = 65534;
    }

    const TCliResult result = RunCli(setup);

    ASSERT_NE(result.ExitCode, 127) << "the unprivileged child could not start";
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cofferly-cli: locked-away: File access denied (Permission denied).\n");
    EXPECT_EQ(result.Out, "");
    EXPECT_TRUE(fs::is_empty(dir.Path("locked-away")));
}

} // namespace
} // namespace cofferly::test
