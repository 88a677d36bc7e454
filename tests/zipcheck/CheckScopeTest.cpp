/*
 * Pins down when the ZIP check takes part in a job: it refuses a non-archive unlocked to a .zip
 * name in several letter cases, and it changes nothing when locking or when unlocking under
 * another extension. Results are compared with ExpectedBag and ExpectedUnlocked, which give the
 * bytes a job without the check should produce.
 */
#include "ZipJob.h"
#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"
#include "zipcheck/ZipCheck.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

class NonArchiveNamedZip : public ::testing::TestWithParam<const char*> {};

TEST_P(NonArchiveNamedZip, FailsTheCheck_AndUnlocksWithoutIt) {
    TTempFolder folder;
    const std::string name = GetParam();
    const TBytes source = SampleBytes(10000);
    const std::string input = folder.Write(name, source);
    RunJob(input, RightLockString, nullptr);
    std::filesystem::remove(input);
    TZipCheck check;

    EXPECT_EQ(JobErrorCode(input + ".CFY", RightLockString, &check), ioNotValidArchive);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{name + ".CFY"});

    // The same bag unlocks once no check is passed, so the refusal above came from the check
    // alone. The result still carries the fill, hence ExpectedUnlocked and not source.
    RunJob(input + ".CFY", RightLockString, nullptr);
    EXPECT_EQ(ReadBytes(input), ExpectedUnlocked(source, RightLockString));
}

INSTANTIATE_TEST_SUITE_P(Check, NonArchiveNamedZip,
                         ::testing::Values("notes.zip", "NOTES.ZIP", "notes.Zip"));

TEST(Check, LockingAnArchive_GivesTheSameBagAsWithoutTheCheck) {
    TTempFolder folder;
    const TBytes archive = MakeArchive("ordinary", folder.Path("data.zip"), RightLockString);
    TZipCheck check({.VerifyEntries = true});

    RunJob(folder.Path("data.zip"), RightLockString, &check);

    EXPECT_EQ(ReadBytes(folder.Path("data.zip.CFY")), ExpectedBag(archive, RightLockString));
}

// Only a name ending in .zip is checked: an archive unlocked under another name keeps the fill,
// and a wrong lock string goes unnoticed there as it always did.
TEST(Check, UnlockingUnderAnotherName_KeepsEveryByteAndRefusesNothing) {
    TTempFolder folder;
    const TBytes archive = MakeArchive("ordinary", folder.Path("data.bin"), RightLockString);
    RunJob(folder.Path("data.bin"), RightLockString, nullptr);
    TZipCheck check;

    RunJob(folder.Path("data.bin.CFY"), RightLockString, &check);
    EXPECT_EQ(ReadBytes(folder.Path("data.bin")), ExpectedUnlocked(archive, RightLockString));

    // data.bin still holds the correct output of the job before, so the inequality also shows that
    // this job replaced it.
    RunJob(folder.Path("data.bin.CFY"), "Secret8", &check);
    EXPECT_NE(ReadBytes(folder.Path("data.bin")), ExpectedUnlocked(archive, RightLockString));
}

} // namespace
} // namespace cofferly
