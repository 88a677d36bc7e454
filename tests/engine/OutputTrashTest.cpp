#include "ChildProcess.h"
#include "JobHarness.h"
#include "ProcessState.h"
#include "engine/InOutError.h"
#include "engine/PosixFileLayer.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cofferly {
namespace {

using namespace test;
namespace fs = std::filesystem;
using TNewFiles = TPosixFileLayer::TNewFiles;

// A caller may have the file that an output replaces moved to the user's Trash, where a file
// manager finds it with where it came from and when it went. The replacement is still one
// rename; where the Trash cannot be had, the file is replaced all the same and a note says so.
// The home trash is always under a temporary XDG_DATA_HOME, never the user's own.

const TBytes Old = {'o', 'l', 'd', '\n'};

std::string LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

// What a .trashinfo file must hold: its header, the escaped path, and a deletion date between
// the two moments given, in local time.
::testing::AssertionResult TrashInfoIsRight(const std::string& infoPath,
                                            const std::string& escapedPath,
                                            const std::string& notBefore,
                                            const std::string& notAfter) {
    const std::vector<std::string> lines = LinesOf(infoPath);
    if (lines.size() != 3 || lines[0] != "[Trash Info]" || lines[1] != "Path=" + escapedPath ||
        lines[2].rfind("DeletionDate=", 0) != 0)
        return ::testing::AssertionFailure()
               << infoPath << " holds " << ::testing::PrintToString(lines)
               << ", not Path=" << escapedPath << " and a DeletionDate";
    const std::string date = lines[2].substr(13);
    if (date.size() != 19 || date < notBefore || date > notAfter)
        return ::testing::AssertionFailure()
               << "DeletionDate " << date << " is not from " << notBefore << " to " << notAfter;
    return ::testing::AssertionSuccess();
}

// Runs a job that moves an old output to the Trash and gives the code of the EInOutError it threw,
// 0 for none.
int TrashingJobErrorCode(TFileLayer& layer, const std::string& input) {
    TJobHarness harness;
    harness.Settings.ExistingOutput = eoTrash;
    try {
        harness.Run(layer, input);
    } catch (const EInOutError& error) {
        return error.Code();
    }
    return 0;
}

// A work folder whose name needs escaping, and a data home of its own for the Trash.
class TrashFixture {
protected:
    void RunTrashing(TNewFiles newFiles = TPosixFileLayer::nfUnnamedWherePossible) {
        TPosixFileLayer layer([this](const std::string& note) { Notes.push_back(note); }, newFiles);
        EXPECT_EQ(TrashingJobErrorCode(layer, Input), 0);
    }

    std::string TrashPath(const std::string& name) const { return DataHome.Path("Trash/" + name); }
    // The output's path as a .trashinfo names it.
    std::string EscapedOutputPath() const {
        return (fs::canonical(Work.Root()) / "my%20files" / "data.bin.CFY").string();
    }

    TTempFolder Work;
    TTempFolder DataHome;
    TScopedEnvironment XdgDataHome{"XDG_DATA_HOME", DataHome.Root().string()};
    const std::string Folder = [this] {
        fs::create_directory(Work.Path("my files"));
        return Work.Path("my files");
    }();
    const TBytes Source = SampleBytes(6000);
    const std::string Input = Work.Write("my files/data.bin", Source);
    const std::string Output = Input + ".CFY";
    std::vector<std::string> Notes;
};

std::string NewFilesName(const ::testing::TestParamInfo<TNewFiles>& info) {
    return info.param == TPosixFileLayer::nfHiddenNamed ? "HiddenNamed" : "Unnamed";
}

class TrashReplacement : public TrashFixture, public ::testing::TestWithParam<TNewFiles> {};

TEST_P(TrashReplacement, OldOutputGoesToTheTrashWithItsInfo_TheNewTakesItsName) {
    WriteBytes(Output, Old);
    const std::string before = LocalTimeNow();

    RunTrashing(GetParam());

    const std::string after = LocalTimeNow();
    EXPECT_EQ(ReadBytes(Output), ExpectedBag(Source, TestLockString));
    EXPECT_EQ(ReadBytes(TrashPath("files/data.bin.CFY")), Old);
    EXPECT_TRUE(TrashInfoIsRight(TrashPath("info/data.bin.CFY.trashinfo"), EscapedOutputPath(),
                                 before, after));
    EXPECT_EQ(Notes, std::vector<std::string>{});
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), {}), 2);
    for (const std::string& made :
         {std::string("Trash"), std::string("Trash/files"), std::string("Trash/info")})
        EXPECT_EQ(ModeOf(DataHome.Path(made)), 0700u) << made;
}

TEST_P(TrashReplacement, SecondReplacementOfTheName_TakesTheNextFreeTrashName) {
    WriteBytes(Output, Old);
    RunTrashing(GetParam());
    const TBytes firstBag = ReadBytes(Output);
    const TBytes changed = SampleBytes(6000, 2);
    WriteBytes(Input, changed);
    const std::string before = LocalTimeNow();

    RunTrashing(GetParam());

    const std::string after = LocalTimeNow();
    EXPECT_EQ(ReadBytes(Output), ExpectedBag(changed, TestLockString));
    EXPECT_EQ(ReadBytes(TrashPath("files/data.bin.CFY")), Old);
    EXPECT_EQ(ReadBytes(TrashPath("files/data.bin.CFY.2")), firstBag);
    EXPECT_TRUE(TrashInfoIsRight(TrashPath("info/data.bin.CFY.2.trashinfo"), EscapedOutputPath(),
                                 before, after));
    EXPECT_EQ(Notes, std::vector<std::string>{});
}

TEST_P(TrashReplacement, OldOutputThatIsASymbolicLink_GoesToTheTrashAsTheLink) {
    const std::string target = Work.Write("target.txt", Old);
    fs::create_symlink(target, Output);

    RunTrashing(GetParam());

    EXPECT_EQ(ReadBytes(Output), ExpectedBag(Source, TestLockString));
    EXPECT_EQ(fs::read_symlink(TrashPath("files/data.bin.CFY")), target);
    EXPECT_EQ(ReadBytes(target), Old);
    EXPECT_EQ(Notes, std::vector<std::string>{});
}

TEST_P(TrashReplacement, NoOldOutput_LeavesTheTrashAlone) {
    RunTrashing(GetParam());

    EXPECT_EQ(ReadBytes(Output), ExpectedBag(Source, TestLockString));
    EXPECT_FALSE(fs::exists(TrashPath("")));
    EXPECT_EQ(Notes, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(RealFiles, TrashReplacement,
                         ::testing::Values(TPosixFileLayer::nfUnnamedWherePossible,
                                           TPosixFileLayer::nfHiddenNamed),
                         NewFilesName);

// Where the Trash cannot take the old output, the output replaces it as without the Trash, and
// one note says why; no .trashinfo is left behind.
struct TUnavailableRow {
    const char* Name;
    // Prepares the data home; gives XDG_DATA_HOME and HOME, each none for unset.
    std::function<std::pair<std::optional<std::string>, std::optional<std::string>>(
        const TTempFolder& dataHome)>
        Prepare;
    std::function<std::string(const TTempFolder& dataHome)> Reason;
};

void PrintTo(const TUnavailableRow& row, std::ostream* os) {
    *os << row.Name;
}

class TrashUnavailable : public TrashFixture, public ::testing::TestWithParam<TUnavailableRow> {};

TEST_P(TrashUnavailable, OldOutputIsReplacedAllTheSame_WithOneNoteSayingWhy) {
    const TUnavailableRow& row = GetParam();
    WriteBytes(Output, Old);
    const auto [xdgDataHome, home] = row.Prepare(DataHome);
    const TScopedEnvironment xdg("XDG_DATA_HOME", xdgDataHome);
    const TScopedEnvironment homeFolder("HOME", home);

    RunTrashing();

    EXPECT_EQ(ReadBytes(Output), ExpectedBag(Source, TestLockString));
    EXPECT_EQ(Notes,
              std::vector<std::string>{Output + ": could not move the old file to the Trash (" +
                                       row.Reason(DataHome) + "); replaced it"});
    EXPECT_EQ(std::distance(fs::directory_iterator(Folder), {}), 2);
    if (fs::is_directory(TrashPath("info"))) {
        EXPECT_TRUE(fs::is_empty(TrashPath("info")));
    }
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, TrashUnavailable,
    ::testing::Values(
        TUnavailableRow{"DataHomeUnderARegularFile",
                        [](const TTempFolder& dataHome) {
                            dataHome.Write("plain.txt", Old);
                            return std::pair{std::optional(dataHome.Path("plain.txt/data")),
                                             std::optional<std::string>()};
                        },
                        [](const TTempFolder& dataHome) {
                            return dataHome.Path("plain.txt/data") + ": Not a directory";
                        }},
        TUnavailableRow{
            "NoHomeAtAll",
            [](const TTempFolder&) {
                return std::pair{std::optional<std::string>(), std::optional<std::string>()};
            },
            [](const TTempFolder&) { return std::string("no home folder is set"); }},
        TUnavailableRow{"RelativeDataHomeAndNoHome",
                        [](const TTempFolder&) {
                            return std::pair{std::optional<std::string>("relative/data"),
                                             std::optional<std::string>()};
                        },
                        [](const TTempFolder&) { return std::string("no home folder is set"); }},
        TUnavailableRow{"FilesFolderIsARegularFile",
                        [](const TTempFolder& dataHome) {
                            fs::create_directory(dataHome.Path("Trash"));
                            dataHome.Write("Trash/files", Old);
                            return std::pair{std::optional(dataHome.Root().string()),
                                             std::optional<std::string>()};
                        },
                        [](const TTempFolder& dataHome) {
                            return dataHome.Path("Trash/files") + ": Not a directory";
                        }}),
    [](const auto& info) { return std::string(info.param.Name); });

// Mounts in a namespace of the test's own stand for a Trash the system refuses: a read-only one,
// or one where the hard link is refused (another mount of the same file system, as a file system
// without links or protected hard links refuse it), where the .trashinfo written first goes again.
class TrashBehindAMount : public TrashFixture, public ::testing::Test {
protected:
    // Runs the trashing job in a child of its own mounts once mount has made them, its notes
    // written to NotesFile; ChildCannotMount where mount could not make them.
    int JobBehindMounts(const std::function<bool()>& mount) {
        return RunWithPrivateMounts([&]() -> int {
            if (!mount())
                return ChildCannotMount;
            std::ofstream notes(NotesFile);
            TPosixFileLayer layer([&notes](const std::string& note) { notes << note << '\n'; });
            return TrashingJobErrorCode(layer, Input);
        });
    }

    const std::string NotesFile = Work.Path("notes");
};

TEST_F(TrashBehindAMount, LinkRefused_TheTrashInfoGoesAgain_WithOneNote) {
    WriteBytes(Output, Old);
    fs::create_directories(TrashPath("files"));
    fs::create_directories(TrashPath("info"));
    const std::string elsewhere = DataHome.Path("elsewhere");
    fs::create_directory(elsewhere);

    const int code = JobBehindMounts([&] {
        return ::mount(elsewhere.c_str(), TrashPath("files").c_str(), nullptr, MS_BIND, nullptr) ==
               0;
    });

    if (code == ChildCannotMount)
        GTEST_SKIP() << "this system lets this user mount nothing, not even in a user namespace "
                        "of its own";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(Output), ExpectedBag(Source, TestLockString));
    EXPECT_EQ(LinesOf(NotesFile),
              std::vector<std::string>{Output + ": could not move the old file to the Trash (" +
                                       TrashPath("files/data.bin.CFY") +
                                       ": Invalid cross-device link); replaced it"});
    EXPECT_TRUE(fs::is_empty(TrashPath("info")));
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(TrashBehindAMount, ReadOnlyDataHome_ReplacesWithOneNote) {
    WriteBytes(Output, Old);
    const std::string dataHome = DataHome.Root().string();

    const int code = JobBehindMounts([&] {
        return ::mount(dataHome.c_str(), dataHome.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, dataHome.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                       nullptr) == 0;
    });

    if (code == ChildCannotMount)
        GTEST_SKIP() << "this system lets this user mount nothing, not even in a user namespace "
                        "of its own";
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(Output), ExpectedBag(Source, TestLockString));
    EXPECT_EQ(LinesOf(NotesFile),
              std::vector<std::string>{Output + ": could not move the old file to the Trash (" +
                                       DataHome.Path("Trash") +
                                       ": Read-only file system); replaced it"});
    EXPECT_TRUE(fs::is_empty(DataHome.Root()));
}

// A file on another volume than the home trash goes to a trash folder in that volume's top
// folder: the user's folder in an administrator's shared .Trash where that is a real folder with
// the sticky bit, otherwise .Trash-$uid.
struct TVolumeRow {
    const char* Name;
    std::function<void(const std::string& volume)> Prepare;
    // Where the old output must go, inside the volume; "$uid" stands for the user's number.
    std::string TrashFolder;
};

void PrintTo(const TVolumeRow& row, std::ostream* os) {
    *os << row.Name;
}

void MakeFolder(const std::string& path, mode_t mode) {
    if (::mkdir(path.c_str(), mode) != 0 || ::chmod(path.c_str(), mode) != 0)
        throw std::runtime_error("cannot make " + path);
}

// Exit statuses of the child that runs a job on a volume of its own; 0 when all went right.
enum TVolumeCheck : int {
    vcJobFailed = 1,
    vcNoteGiven,
    vcOldBytesMissing,
    vcInfoWrong,
    vcTrashOpenToOthers,
};

std::string VolumeCheckText(int code) {
    switch (code) {
    case vcJobFailed:
        return "the job failed";
    case vcNoteGiven:
        return "a note was given";
    case vcOldBytesMissing:
        return "the old output is not in the expected trash folder";
    case vcInfoWrong:
        return "the .trashinfo is missing or wrong";
    case vcTrashOpenToOthers:
        return "the trash folder is open to others";
    default:
        return "the child ended with " + std::to_string(code);
    }
}

class VolumeTrash : public TrashFixture, public ::testing::TestWithParam<TVolumeRow> {};

TEST_P(VolumeTrash, OldOutputGoesToTheTrashInTheVolumesTopFolder) {
    const TVolumeRow& row = GetParam();
    const std::string volume = Work.Path("volume");
    fs::create_directory(volume);
    const std::string escapedOutput = (fs::canonical(volume) / "data.bin.CFY").string();

    const int code = RunWithPrivateMounts([&] {
        if (::mount("tmpfs", volume.c_str(), "tmpfs", 0, "size=1m,mode=0755") != 0)
            return static_cast<int>(ChildCannotMount);
        row.Prepare(volume);
        const std::string input = volume + "/data.bin";
        WriteBytes(input, Source);
        WriteBytes(input + ".CFY", Old);
        const std::string before = LocalTimeNow();
        TPosixFileLayer layer([this](const std::string& note) { Notes.push_back(note); });
        if (TrashingJobErrorCode(layer, input) != 0)
            return static_cast<int>(vcJobFailed);
        const std::string after = LocalTimeNow();
        if (!Notes.empty())
            return static_cast<int>(vcNoteGiven);
        std::string trash = volume + "/" + row.TrashFolder;
        trash.replace(trash.find("$uid"), 4, std::to_string(::geteuid()));
        if (!fs::exists(trash + "/files/data.bin.CFY") ||
            ReadBytes(trash + "/files/data.bin.CFY") != Old)
            return static_cast<int>(vcOldBytesMissing);
        if (!TrashInfoIsRight(trash + "/info/data.bin.CFY.trashinfo", escapedOutput, before, after))
            return static_cast<int>(vcInfoWrong);
        if (ModeOf(trash) != 0700)
            return static_cast<int>(vcTrashOpenToOthers);
        return 0;
    });

    if (code == ChildCannotMount)
        GTEST_SKIP() << "this system lets this user mount no small file system, not even in a "
                        "user namespace of its own";
    EXPECT_EQ(code, 0) << VolumeCheckText(code);
    EXPECT_FALSE(fs::exists(TrashPath(""))) << "the home trash was made";
}

INSTANTIATE_TEST_SUITE_P(
    RealFiles, VolumeTrash,
    ::testing::Values(
        TVolumeRow{"NoSharedTrash", [](const std::string&) {}, ".Trash-$uid"},
        TVolumeRow{"StickySharedTrash",
                   [](const std::string& volume) { MakeFolder(volume + "/.Trash", 01777); },
                   ".Trash/$uid"},
        TVolumeRow{"SharedTrashWithoutTheStickyBit",
                   [](const std::string& volume) { MakeFolder(volume + "/.Trash", 0777); },
                   ".Trash-$uid"},
        TVolumeRow{"SharedTrashThatIsASymbolicLink",
                   [](const std::string& volume) {
                       MakeFolder(volume + "/shared", 01777);
                       fs::create_symlink(volume + "/shared", volume + "/.Trash");
                   },
                   ".Trash-$uid"},
        TVolumeRow{"SharedTrashWhereTheUsersNameIsAFile",
                   [](const std::string& volume) {
                       MakeFolder(volume + "/.Trash", 01777);
                       WriteBytes(volume + "/.Trash/" + std::to_string(::geteuid()), Old);
                   },
                   ".Trash-$uid"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly
