#include "CliProcess.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

constexpr const char* LockString = "secret1";

// A ZIP archive locked by the program, ready to be unlocked under its .zip name.
struct TLockedArchive {
    TTempFolder Dir;
    TBytes Archive;

    TLockedArchive() {
        Archive = MakeArchive("ordinary", Dir.Path("data.zip"), LockString);
        const TCliResult locked =
            RunCli(Scripted(Dir.Root(), std::string(LockString) + "\n", {"data.zip"}));
        if (locked.ExitCode != 0)
            throw std::runtime_error("locking failed: " + locked.Err);
        std::filesystem::remove(Dir.Path("data.zip"));
    }
};

TEST(CliZipCheck, RightLockString_GivesTheArchiveBackByteForByte) {
    TLockedArchive locked;

    const TCliResult result =
        RunCli(Scripted(locked.Dir.Root(), std::string(LockString) + "\n", {"data.zip.CFY"}));

    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadBytes(locked.Dir.Path("data.zip")), locked.Archive);
}

TEST(CliZipCheck, WrongLockString_FailsAndKeepsWhatStoodUnderTheName) {
    TLockedArchive locked;
    const TBytes old = SampleBytes(100, 7);
    WriteBytes(locked.Dir.Path("data.zip"), old);

    const TCliResult result =
        RunCli(Scripted(locked.Dir.Root(), "secret2\n", {"--force", "data.zip.CFY"}));

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err,
              "cofferly-cli: data.zip: Not a valid ZIP archive: the lock string may be wrong.\n");
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(ReadBytes(locked.Dir.Path("data.zip")), old);
    EXPECT_EQ(locked.Dir.Names(), (std::vector<std::string>{"data.zip", "data.zip.CFY"}));
}

TEST(CliZipCheck, FileThatIsNoArchive_FailsTheCheck_AndUnlocksWithoutIt) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(5000, 9);
    WriteBytes(dir.Path("notes.zip.CFY"), ExpectedBag(source, LockString));
    const std::string lockLine = std::string(LockString) + "\n";

    const TCliResult checked = RunCli(Scripted(dir.Root(), lockLine, {"notes.zip.CFY"}));
    EXPECT_EQ(checked.ExitCode, 1);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"notes.zip.CFY"});

    const TCliResult unchecked =
        RunCli(Scripted(dir.Root(), lockLine, {"--no-zip-check", "notes.zip.CFY"}));
    EXPECT_EQ(unchecked.ExitCode, 0) << unchecked.Err;
    EXPECT_EQ(ReadBytes(dir.Path("notes.zip")), ExpectedUnlocked(source, LockString));
}

} // namespace
} // namespace cofferly::test
