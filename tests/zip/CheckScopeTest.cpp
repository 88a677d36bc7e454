/*
 * Settles which outputs the check looks at: those with a name of the ZIP family, those whose
 * content starts like an archive, and no others. The tests lock a file without a check and unlock
 * the bag with one, then compare the result with the formula's or expect a refusal. Since a bag is
 * not changed by unlocking, one test can unlock the same bag several times with different lock
 * strings.
 */
#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/CheckJob.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

struct TNamedRow {
    const char* Name;
    // The start of the message; the test adds the part about the lock string that all rows share.
    const char* Refusal;
};

void PrintTo(const TNamedRow& row, std::ostream* os) {
    *os << row.Name;
}

// No shared setup is needed; the class only ties the rows to their test.
class NonArchiveUnderAFamilyName : public ::testing::TestWithParam<TNamedRow> {};

TEST_P(NonArchiveUnderAFamilyName, FailsTheCheckNamingItsKind_AndUnlocksWithoutIt) {
    TTempFolder folder;
    const std::string name = GetParam().Name;
    // Sample bytes are no archive, so even the right lock string must be refused under these
    // names.
    const TBytes source = SampleBytes(10000);
    const std::string input = folder.Write(name, source);
    RunJob(input, RightLockString, nullptr);
    // With the source gone, the list of names below proves that the refused unlock wrote nothing.
    std::filesystem::remove(input);
    TFormatCheck check;

    try {
        RunJob(input + ".CFY", RightLockString, &check);
        ADD_FAILURE() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioNotValidFormat);
        // The kind follows the extension, so report.docx is called a Word document although the
        // same ZIP check refuses it.
        EXPECT_EQ(error.what(), std::string(GetParam().Refusal) + ": the lock string may be wrong");
    }
    EXPECT_EQ(folder.Names(), std::vector<std::string>{name + ".CFY"});

    // The same bag unlocks once the check is left out, so the refusal did it no harm.
    RunJob(input + ".CFY", RightLockString, nullptr);
    // Compared with the formula and not with the source, because nothing cuts the fill when there
    // is no check.
    EXPECT_EQ(ReadBytes(input), ExpectedUnlocked(source, RightLockString));
}

INSTANTIATE_TEST_SUITE_P(
    Check, NonArchiveUnderAFamilyName,
    ::testing::Values(TNamedRow{"notes.zip", "Not a valid ZIP archive"},
                      TNamedRow{"NOTES.ZIP", "Not a valid ZIP archive"},
                      TNamedRow{"notes.Zip", "Not a valid ZIP archive"},
                      TNamedRow{"report.docx", "Not a valid Word document (ZIP)"},
                      TNamedRow{"Sheet.XLSX", "Not a valid Excel workbook (ZIP)"},
                      TNamedRow{"talk.odp", "Not a valid OpenDocument presentation (ZIP)"},
                      TNamedRow{"book.Epub", "Not a valid EPUB e-book (ZIP)"},
                      TNamedRow{"app.apk", "Not a valid Android package (ZIP)"},
                      TNamedRow{"tool.whl", "Not a valid Python wheel (ZIP)"}),
    [](const auto& row) {
        // GoogleTest does not allow a dot in a test name, so notes.zip becomes notes_zip. The
        // three spellings of that name stay distinct, as case counts.
        std::string name = row.param.Name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

// The check is for unlocking; passing it to a locking job, even with entries to be verified, must
// not alter a byte of the bag.
TEST(Check, LockingAnArchive_GivesTheSameBagAsWithoutTheCheck) {
    TTempFolder folder;
    const TBytes archive = MakeArchive("ordinary", folder.Path("data.zip"), RightLockString);
    TFormatCheck check({.VerifyZip = true});

    RunJob(folder.Path("data.zip"), RightLockString, &check);

    EXPECT_EQ(ReadBytes(folder.Path("data.zip.CFY")), ExpectedBag(archive, RightLockString));
}

// Under a name outside the family, an output is an archive when its content starts like one (a
// local header, or the end record of an empty archive): it comes back without the fill, and a
// lock string mistyped late enough to leave the first bytes whole is caught. Another mistake
// garbles the first bytes too, and goes unnoticed as it always did.
class ArchiveUnderAnotherName : public ::testing::TestWithParam<const char*> {};

TEST_P(ArchiveUnderAnotherName, IsCheckedByItsContent) {
    TTempFolder folder;
    const TBytes archive = MakeArchive(GetParam(), folder.Path("data.bin"), RightLockString);
    RunJob(folder.Path("data.bin"), RightLockString, nullptr);
    TFormatCheck check;

    RunJob(folder.Path("data.bin.CFY"), RightLockString, &check);
    // The name says nothing here, so getting the exact archive back shows that its content was
    // recognised and the fill cut.
    EXPECT_EQ(ReadBytes(folder.Path("data.bin")), archive);

    // This lock string leaves the first bytes whole, so the output still starts like an archive
    // and is refused. The file from the first unlock must survive that.
    EXPECT_EQ(JobErrorCode(folder.Path("data.bin.CFY"), "Secret8", &check), ioNotValidFormat);
    EXPECT_EQ(ReadBytes(folder.Path("data.bin")), archive);

    // Here the first bytes are garbled as well, so nothing marks the output as an archive: the job
    // succeeds and replaces the good file with what the formula gives.
    RunJob(folder.Path("data.bin.CFY"), "Another lock", &check);
    EXPECT_EQ(ReadBytes(folder.Path("data.bin")),
              UnlockedWith(ExpectedBag(archive, RightLockString), "Another lock"));
}

INSTANTIATE_TEST_SUITE_P(Check, ArchiveUnderAnotherName, ::testing::Values("ordinary", "empty"));

// A .key file is far more often a private key than a Keynote presentation: it is checked only
// when its content starts like a ZIP archive.
TEST(Check, KeyFile_IsCheckedOnlyWhenItsContentIsAnArchive) {
    // Both files have the same extension, so only their content can explain a different outcome.
    TTempFolder folder;
    const TBytes privateKey(SampleBytes(3000, 5));
    folder.Write("server.key", privateKey);
    const TBytes slides = MakeArchive("ordinary", folder.Path("slides.key"), RightLockString);
    RunJob(folder.Path("server.key"), RightLockString, nullptr);
    RunJob(folder.Path("slides.key"), RightLockString, nullptr);
    TFormatCheck check;

    // An exception from either job would fail the test, so this line also shows that the private
    // key is not refused.
    RunJob(folder.Path("server.key.CFY"), RightLockString, &check);
    RunJob(folder.Path("slides.key.CFY"), RightLockString, &check);

    // The private key keeps its fill, as the formula has it, while the slides come back at their
    // exact length.
    EXPECT_EQ(ReadBytes(folder.Path("server.key")), ExpectedUnlocked(privateKey, RightLockString));
    EXPECT_EQ(ReadBytes(folder.Path("slides.key")), slides);
}

// With neither name nor content of an archive, the right and a mistyped lock string must both go
// through, each giving just what the formula gives.
TEST(Check, OtherFileUnderAnotherName_KeepsEveryByteAndRefusesNothing) {
    TTempFolder folder;
    const TBytes source = SampleBytes(6000, 3);
    folder.Write("data.bin", source);
    RunJob(folder.Path("data.bin"), RightLockString, nullptr);
    TFormatCheck check;

    RunJob(folder.Path("data.bin.CFY"), RightLockString, &check);
    EXPECT_EQ(ReadBytes(folder.Path("data.bin")), ExpectedUnlocked(source, RightLockString));

    // The mistyped lock string is the one that is refused for an archive under this same name;
    // here it passes unnoticed.
    RunJob(folder.Path("data.bin.CFY"), "Secret8", &check);
    EXPECT_EQ(ReadBytes(folder.Path("data.bin")),
              UnlockedWith(ExpectedBag(source, RightLockString), "Secret8"));
}

} // namespace
} // namespace cofferly
