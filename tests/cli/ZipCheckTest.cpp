/*
 * Runs the command-line program on bags whose content is or is not a ZIP archive, and compares
 * exit codes, messages, folder contents and output bytes. TLockedArchive lets the program lock an
 * archive itself, while the other tests build the bag with ExpectedBag and so do not depend on the
 * program's own locking. Where a test tries both a refusal and a success, the refusal comes first
 * in the same folder, which also shows that it leaves the bag usable.
 */
#include "CliProcess.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

// Seven characters, of which the wrong string secret2 changes only the last, index 6. KeyByteAt
// picks index (p + 1) mod 7 early in a block, so positions 0 to 4 still unlock correctly and
// position 5 is the first wrong byte, off by '1' xor '2' = 3.
constexpr const char* LockString = "secret1";

// A ZIP archive locked by the program, ready to be unlocked under its .zip name.
struct TLockedArchive {
    TTempFolder Dir;
    TBytes Archive;

    TLockedArchive() {
        Archive = MakeArchive("ordinary", Dir.Path("data.zip"), LockString);
        const TCliResult locked =
            RunCli(Scripted(Dir.Root(), std::string(LockString) + "\n", {"data.zip"}));
        // Ends the test here, with the program's own message, before anything is compared against
        // a bag that was never made.
        if (locked.ExitCode != 0)
            throw std::runtime_error("locking failed: " + locked.Err);
        // Only the bag stays, so a data.zip read later can only come from unlocking or from the
        // test itself.
        std::filesystem::remove(Dir.Path("data.zip"));
    }
};

TEST(CliZipCheck, RightLockString_GivesTheArchiveBackByteForByte) {
    TLockedArchive locked;

    const TCliResult result =
        RunCli(Scripted(locked.Dir.Root(), std::string(LockString) + "\n", {"data.zip.CFY"}));

    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    // Equality covers the length too, so fill bytes left after the archive would fail here.
    EXPECT_EQ(ReadBytes(locked.Dir.Path("data.zip")), locked.Archive);
}

TEST(CliZipCheck, WrongLockString_FailsAndKeepsWhatStoodUnderTheName) {
    TLockedArchive locked;
    const TBytes old = SampleBytes(100, 7);
    WriteBytes(locked.Dir.Path("data.zip"), old);

    // The name data.zip is taken and --force is given; the message expected below gives the ZIP
    // check, not the occupied name, as the cause.
    const TCliResult result =
        RunCli(Scripted(locked.Dir.Root(), "secret2\n", {"--force", "data.zip.CFY"}));

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err,
              "cofferly-cli: data.zip: Not a valid ZIP archive: the lock string may be wrong.\n");
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(ReadBytes(locked.Dir.Path("data.zip")), old);
    // An exact list, so a partial or temporary output left in the folder would fail the test.
    EXPECT_EQ(locked.Dir.Names(), (std::vector<std::string>{"data.zip", "data.zip.CFY"}));
}

// -v says what the check found broken, as the start of any triage.
TEST(CliZipCheck, WrongLockStringWithVerbose_SaysWhatWasFoundBroken) {
    TLockedArchive locked;

    const TCliResult result =
        RunCli(Scripted(locked.Dir.Root(), "secret2\n", {"-v", "data.zip.CFY"}));

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cofferly-cli: data.zip: Not a valid ZIP archive: the lock string may be "
                          "wrong (broken: end record or central directory).\n");
}

// Refused by the check, a file still comes out: whole where ZIP archives are not read
// (--no-zip-check) or no file is (--whole-blocks), and without the fill where the refusal is
// kept (--no-check).
TEST(CliZipCheck, FileThatIsNoArchive_FailsTheCheck_AndUnlocksWithoutIt) {
    const TBytes source = SampleBytes(5000, 9);
    struct TCase {
        const char* Option;
        TBytes Output;
    };
    // The 5000 source bytes take two blocks of 4096, so the first two options give 8192 bytes, the
    // last 3192 of them key bytes, and --no-check gives just the 5000.
    const TCase cases[] = {
        {"--no-zip-check", ExpectedUnlocked(source, LockString)},
        {"--whole-blocks", ExpectedUnlocked(source, LockString)},
        {"--no-check", source},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Option);
        // A new folder for each case, so the notes.zip written by one case is not there when the
        // next expects only the bag.
        const TTempFolder dir;
        WriteBytes(dir.Path("notes.zip.CFY"), ExpectedBag(source, LockString));
        const std::string lockLine = std::string(LockString) + "\n";

        // Has to run before the unchecked unlock: the name list below holds only while no
        // notes.zip has been written.
        const TCliResult checked = RunCli(Scripted(dir.Root(), lockLine, {"notes.zip.CFY"}));
        EXPECT_EQ(checked.ExitCode, 1);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"notes.zip.CFY"});

        const TCliResult unchecked =
            RunCli(Scripted(dir.Root(), lockLine, {c.Option, "notes.zip.CFY"}));
        EXPECT_EQ(unchecked.ExitCode, 0) << unchecked.Err;
        EXPECT_EQ(ReadBytes(dir.Path("notes.zip")), c.Output);
    }
}

// Under a name outside the family, an archive is known by its content: it comes back without the
// fill, and a mistake late in the lock string (the first bytes still whole) is caught.
TEST(CliZipCheck, ArchiveUnderAnotherName_IsCheckedByItsContent) {
    TLockedArchive locked;
    std::filesystem::rename(locked.Dir.Path("data.zip.CFY"), locked.Dir.Path("data.bin.CFY"));

    // The signature at the start of a ZIP archive is four bytes long and the first wrong byte is
    // the sixth, so the content still looks like an archive.
    const TCliResult wrong = RunCli(Scripted(locked.Dir.Root(), "secret2\n", {"data.bin.CFY"}));
    EXPECT_EQ(wrong.ExitCode, 1);
    EXPECT_EQ(wrong.Err,
              "cofferly-cli: data.bin: Not a valid ZIP archive: the lock string may be wrong.\n");

    const TCliResult right =
        RunCli(Scripted(locked.Dir.Root(), std::string(LockString) + "\n", {"data.bin.CFY"}));
    EXPECT_EQ(right.ExitCode, 0) << right.Err;
    EXPECT_EQ(ReadBytes(locked.Dir.Path("data.bin")), locked.Archive);
}

// A file name of the family, and the kind that the refusal must give after "Not a valid".
struct TFamilyRow {
    const char* Name;
    const char* Kind;
};

// GoogleTest finds this through the namespace of TFamilyRow and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const TFamilyRow& row, std::ostream* os) {
    *os << row.Name;
}

// Every name of the ZIP family but .key (checked by content, see the ZIP check's own tests), every
// other one in capitals: an archive comes back byte for byte, and a wrong lock string is refused
// with the kind named.
class CliZipFamily : public ::testing::TestWithParam<TFamilyRow> {
protected:
    // Runs once before the first row, so the archive is made a single time and the rows share it
    // without changing it.
    static void SetUpTestSuite() {
        const TTempFolder dir;
        Archive = MakeArchive("ordinary", dir.Path("made.zip"), LockString);
    }

    static TBytes Archive;
};

TBytes CliZipFamily::Archive;

TEST_P(CliZipFamily, RightLockStringGivesTheArchiveBack_WrongOneIsRefusedNamingTheKind) {
    const TTempFolder dir;
    const std::string name = GetParam().Name;
    // The same archive goes under each name, so the different kinds in the messages can come only
    // from the name.
    WriteBytes(dir.Path(name + ".CFY"), ExpectedBag(Archive, LockString));

    const TCliResult wrong = RunCli(Scripted(dir.Root(), "secret2\n", {name + ".CFY"}));
    EXPECT_EQ(wrong.ExitCode, 1);
    // For file.docx the line reads "cofferly-cli: file.docx: Not a valid Word document (ZIP): the
    // lock string may be wrong."
    EXPECT_EQ(wrong.Err, "cofferly-cli: " + name + ": Not a valid " + GetParam().Kind +
                             ": the lock string may be wrong.\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{name + ".CFY"});

    const TCliResult right =
        RunCli(Scripted(dir.Root(), std::string(LockString) + "\n", {name + ".CFY"}));
    EXPECT_EQ(right.ExitCode, 0) << right.Err;
    EXPECT_EQ(ReadBytes(dir.Path(name)), Archive);
}

INSTANTIATE_TEST_SUITE_P(
    Names, CliZipFamily,
    ::testing::Values(
        TFamilyRow{"file.zip", "ZIP archive"}, TFamilyRow{"FILE.ZIPX", "ZIP archive"},
        TFamilyRow{"file.docx", "Word document (ZIP)"},
        TFamilyRow{"FILE.DOCM", "Word document (ZIP)"},
        TFamilyRow{"file.dotx", "Word template (ZIP)"},
        TFamilyRow{"FILE.XLSX", "Excel workbook (ZIP)"},
        TFamilyRow{"file.xlsm", "Excel workbook (ZIP)"},
        TFamilyRow{"FILE.XLSB", "Excel workbook (ZIP)"},
        TFamilyRow{"file.xltx", "Excel template (ZIP)"},
        TFamilyRow{"FILE.PPTX", "PowerPoint presentation (ZIP)"},
        TFamilyRow{"file.pptm", "PowerPoint presentation (ZIP)"},
        TFamilyRow{"FILE.PPSX", "PowerPoint slide show (ZIP)"},
        TFamilyRow{"file.potx", "PowerPoint template (ZIP)"},
        TFamilyRow{"FILE.ODT", "OpenDocument text (ZIP)"},
        TFamilyRow{"file.ods", "OpenDocument spreadsheet (ZIP)"},
        TFamilyRow{"FILE.ODP", "OpenDocument presentation (ZIP)"},
        TFamilyRow{"file.odg", "OpenDocument drawing (ZIP)"},
        TFamilyRow{"FILE.ODF", "OpenDocument formula (ZIP)"},
        TFamilyRow{"file.ott", "OpenDocument text template (ZIP)"},
        TFamilyRow{"FILE.OTS", "OpenDocument spreadsheet template (ZIP)"},
        TFamilyRow{"file.otp", "OpenDocument presentation template (ZIP)"},
        TFamilyRow{"FILE.EPUB", "EPUB e-book (ZIP)"}, TFamilyRow{"file.jar", "Java archive (ZIP)"},
        TFamilyRow{"FILE.WAR", "Java web application (ZIP)"},
        TFamilyRow{"file.ear", "Java enterprise application (ZIP)"},
        TFamilyRow{"FILE.AAR", "Android library (ZIP)"},
        TFamilyRow{"file.apk", "Android package (ZIP)"},
        TFamilyRow{"FILE.AAB", "Android app bundle (ZIP)"},
        TFamilyRow{"file.xpi", "browser add-on (ZIP)"},
        TFamilyRow{"FILE.WHL", "Python wheel (ZIP)"}, TFamilyRow{"file.egg", "Python egg (ZIP)"},
        TFamilyRow{"FILE.JMOD", "Java module (ZIP)"},
        TFamilyRow{"file.nupkg", "NuGet package (ZIP)"},
        TFamilyRow{"FILE.VSIX", "Visual Studio extension (ZIP)"},
        TFamilyRow{"file.cbz", "comic book archive (ZIP)"}, TFamilyRow{"FILE.KMZ", "KMZ map (ZIP)"},
        TFamilyRow{"file.3mf", "3MF model (ZIP)"}, TFamilyRow{"FILE.IPA", "iOS app (ZIP)"},
        TFamilyRow{"file.appx", "Windows app package (ZIP)"},
        TFamilyRow{"FILE.MSIX", "Windows app package (ZIP)"},
        TFamilyRow{"file.xps", "XPS document (ZIP)"}, TFamilyRow{"FILE.OXPS", "XPS document (ZIP)"},
        TFamilyRow{"file.sketch", "Sketch document (ZIP)"},
        TFamilyRow{"FILE.PAGES", "Pages document (ZIP)"},
        TFamilyRow{"file.numbers", "Numbers spreadsheet (ZIP)"}),
    [](const auto& row) {
        // GoogleTest allows only letters, digits and underscores in these names, and they must be
        // unique: file.docx becomes file_docx.
        std::string name = row.param.Name;
        std::replace(name.begin(), name.end(), '.', '_');
        return name;
    });

} // namespace
} // namespace cofferly::test
