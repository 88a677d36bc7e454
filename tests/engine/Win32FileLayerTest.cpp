/*
 * Drives TWin32FileLayer on real files, partly by calling the layer directly and partly through
 * whole jobs. Most output tests start from TPendingOutput, which has two blocks written but not
 * committed; they put a file under the final name, then commit, discard or drop the output and
 * look at what the folder holds. An output that is to be kept goes through WriteBlock, MakeDurable
 * and Commit in that order. Paths are UTF-8 strings throughout, and the helpers convert them for
 * the Windows calls that prepare and inspect files.
 */
#include "engine/Win32FileLayer.h"

#include "JobHarness.h"
#include "engine/InOutError.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <windows.h>

namespace cofferly {
namespace {

using namespace test;

// The Win32 file layer keeps the promises of the POSIX one: an output takes its name whole or not
// at all, from a hidden file that never outlives the job; an input cannot be written by others
// while it is read; and paths of any script and length work.

std::wstring Wide(const std::string& utf8) {
    // The first call has no buffer and only returns the length in UTF-16 units, which the second
    // then fills. The input's size is passed explicitly, so no terminating zero is counted or
    // written.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    return wide;
}

// The path as Windows opens it at any length, made here without the layer's own conversion.
std::wstring Long(const std::string& absolute) {
    std::wstring wide = Wide(absolute);
    std::replace(wide.begin(), wide.end(), L'/', L'\\');
    return LR"(\\?\)" + wide;
}

void WriteLong(const std::string& path, const TBytes& bytes) {
    const HANDLE file = ::CreateFileW(Long(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // ASSERT macros need a function that returns void. A failure here ends only this helper; the
    // calling test is marked as failed but runs on.
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD written = 0;
    ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
}

TBytes ReadLong(const std::string& path) {
    const HANDLE file = ::CreateFileW(Long(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be opened comes back as no bytes, so it shows up in the caller's
    // comparison.
    if (file == INVALID_HANDLE_VALUE)
        return {};
    // One read fetches at most 1 MiB, far more than the roughly 9000 bytes the test needs; the
    // buffer is then cut to what was read.
    TBytes bytes(1 << 20);
    DWORD read = 0;
    ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
    ::CloseHandle(file);
    bytes.resize(read);
    return bytes;
}

// An output with two blocks written, of the input in the folder, to stand under "out.bin".
struct TPendingOutput {
    // The order of the members matters. Folder comes first because OutPath is built from it, and
    // members are destroyed in reverse: Output goes while the layer, the notes and the folder
    // still exist, and the folder is removed last.
    TTempFolder Folder;
    std::vector<std::string> Notes;
    // The callback holds this, so the object has to stay where it was built.
    TWin32FileLayer Layer{[this](const std::string& note) { Notes.push_back(note); }};
    std::string OutPath = Folder.Path("out.bin");
    std::unique_ptr<TOutputFile> Output;

    explicit TPendingOutput(TExistingOutput existing) {
        const std::string in = Folder.Write("in.bin", SampleBytes(100));
        // The opened input is a temporary that ends with this statement. Only its identity is
        // kept, by which CreateOutput can tell whether the output would be the input itself.
        const TFileIdentity identity = Layer.OpenInput(in)->Identity();
        Output = Layer.CreateOutput(OutPath, identity, existing);
        for (std::uint8_t fill : {1, 2}) {
            // NextOutputBlock hands out the buffer that the following WriteBlock writes. The first
            // block is all 1s and the second all 2s, so the content shows where one ends and the
            // other begins.
            std::fill_n(Output->NextOutputBlock().begin(), BlockSize, fill);
            Output->WriteBlock();
        }
    }

    // The final name "out.bin" does not match the prefix, as it lacks the leading dot.
    std::vector<std::string> HiddenNames() const {
        std::vector<std::string> hidden;
        for (const std::string& name : Folder.Names())
            if (name.starts_with(".out.bin."))
                hidden.push_back(name);
        return hidden;
    }
};

TEST(Win32Output, UntilCommitted_IsAHiddenFileBesideTheOldOutput) {
    TPendingOutput pending(eoReplace);
    const TBytes old = SampleBytes(10, 7);
    // The old output is put in place after CreateOutput has run, and neither the written blocks
    // nor MakeDurable may touch it.
    WriteBytes(FsPath(pending.OutPath), old);
    pending.Output->MakeDurable();

    const std::vector<std::string> hidden = pending.HiddenNames();

    ASSERT_EQ(hidden.size(), 1u);
    const DWORD attributes = ::GetFileAttributesW(Wide(pending.Folder.Path(hidden[0])).c_str());
    EXPECT_NE(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
    EXPECT_EQ(ReadBytes(FsPath(pending.OutPath)), old);
}

TEST(Win32Output, Commit_ReplacesTheOldOutputWholeAndLeavesNothingHidden) {
    TPendingOutput pending(eoReplace);
    WriteBytes(FsPath(pending.OutPath), SampleBytes(10, 7));
    pending.Output->MakeDurable();

    pending.Output->Commit();

    TBytes expected(BlockSize, 1);
    expected.insert(expected.end(), BlockSize, 2);
    EXPECT_EQ(ReadBytes(FsPath(pending.OutPath)), expected);
    EXPECT_TRUE(pending.HiddenNames().empty());
    // The file was hidden until now, so the commit has to clear the attribute too. A failed query
    // returns a value with all bits set, so a missing file would also fail the check below.
    const DWORD attributes = ::GetFileAttributesW(Wide(pending.OutPath).c_str());
    EXPECT_EQ(attributes & FILE_ATTRIBUTE_HIDDEN, 0u);
}

TEST(Win32Output, CheckReadsAndCutsTheFinishedData_ThenMoreIsWrittenAtItsEnd) {
    TPendingOutput pending(eoReplace);
    std::uint8_t head[3] = {};

    // The three bytes start at the last byte of the first block, so the read crosses the boundary:
    // one 1, then 2s. The cut afterwards leaves the first block and a single 2.
    ASSERT_EQ(pending.Output->ReadAt(BlockSize - 1, head), 3u);
    pending.Output->CutTo(BlockSize + 1);
    pending.Output->MakeDurable();
    pending.Output->Commit();

    EXPECT_EQ(head[0], 1);
    EXPECT_EQ(head[1], 2);
    TBytes expected(BlockSize, 1);
    expected.push_back(2);
    EXPECT_EQ(ReadBytes(FsPath(pending.OutPath)), expected);
}

TEST(Win32Output, DiscardedOrDropped_KeepsTheOldOutputAndRemovesTheHiddenFile) {
    for (const bool discard : {true, false}) {
        SCOPED_TRACE(discard ? "discarded" : "dropped");
        TPendingOutput pending(eoReplace);
        const TBytes old = SampleBytes(10, 7);
        WriteBytes(FsPath(pending.OutPath), old);

        if (discard)
            pending.Output->Discard();
        // The output is destroyed in both rounds, so the first also covers destruction after an
        // explicit Discard.
        pending.Output.reset();

        EXPECT_EQ(ReadBytes(FsPath(pending.OutPath)), old);
        EXPECT_TRUE(pending.HiddenNames().empty());
    }
}

TEST(Win32Output, KeepingExisting_FailsWhenTheOutputAppearsDuringTheJob) {
    TPendingOutput pending(eoKeep);
    const TBytes other = SampleBytes(10, 9);
    // No output stood there when CreateOutput ran, so eoKeep had nothing to refuse then; only
    // Commit can notice this file.
    WriteBytes(FsPath(pending.OutPath), other);
    pending.Output->MakeDurable();

    try {
        pending.Output->Commit();
        FAIL() << "the output that appeared was replaced";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), ioOutputExists);
    }
    // The folder is inspected only once the output object is gone, because a failed commit may
    // leave the hidden file for the destructor to remove.
    pending.Output.reset();
    EXPECT_EQ(ReadBytes(FsPath(pending.OutPath)), other);
    EXPECT_TRUE(pending.HiddenNames().empty());
}

// The Recycle Bin is not used: a caller that asks for the Trash has the old output replaced, and
// a note says so; where none stood, there is nothing to say.
TEST(Win32Output, Trashing_ReplacesTheOldOutputWithOneNote) {
    for (const bool oldOutput : {true, false}) {
        SCOPED_TRACE(oldOutput ? "old output" : "no old output");
        TPendingOutput pending(eoTrash);
        if (oldOutput)
            WriteBytes(FsPath(pending.OutPath), SampleBytes(10, 7));
        pending.Output->MakeDurable();

        pending.Output->Commit();

        // The old file had 10 bytes, so the size alone tells which of the two stands there.
        EXPECT_EQ(ReadBytes(FsPath(pending.OutPath)).size(), 2 * BlockSize);
        const std::vector<std::string> expected = {
            pending.OutPath +
            ": could not move the old file to the Trash (the Recycle Bin is not used on this "
            "system); replaced it"};
        EXPECT_EQ(pending.Notes, oldOutput ? expected : std::vector<std::string>{});
    }
}

// Joins the two 32-bit halves of the last write time into one count of 100 ns ticks. A failed
// query gives -1, which differs from the time the test expects.
std::int64_t WriteTimeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data) == 0)
        return -1;
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
           data.ftLastWriteTime.dwLowDateTime;
}

// Locking and unlocking keep the original's modification time, to the 100 ns Windows counts.
TEST(Win32FileLayer, LockedThenUnlocked_KeepsTheOriginalsModificationTime) {
    TTempFolder folder;
    const std::string original = folder.Write("original.bin", SampleBytes(9000));
    // 2009-02-13 23:31:30.1234567 UTC.
    constexpr std::int64_t Ticks = 128790414901234567;
    // The last seven digits of Ticks, 1234567, are the fraction of a second, so a time rounded to
    // microseconds or coarser on its way through the job would not compare equal.
    const FILETIME written{static_cast<DWORD>(Ticks), static_cast<DWORD>(Ticks >> 32)};
    const HANDLE file = ::CreateFileW(Wide(original).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The null pointers leave the creation and access times as they are.
    ASSERT_NE(::SetFileTime(file, nullptr, nullptr, &written), 0);
    ::CloseHandle(file);
    const std::string unlocked = folder.Path("back.bin");

    TJobHarness locking;
    locking.Run(original);
    TJobHarness unlocking;
    // The original still stands under the path that unlocking would choose by itself, so the
    // result is sent elsewhere.
    unlocking.Settings.OutputPath = unlocked;
    unlocking.Run(original + ".CFY");

    EXPECT_EQ(WriteTimeOf(original + ".CFY"), Ticks);
    EXPECT_EQ(WriteTimeOf(unlocked), Ticks);
}

struct TRefusalRow {
    const char* Name;
    // Prepares what stands under "out.bin" (or the output path), given the input's path.
    void (*Prepare)(const TTempFolder& folder, const std::string& input);
    // Relative to the test's folder.
    const char* Output;
    TExistingOutput Existing;
    int Code;
};

void PrintTo(const TRefusalRow& row, std::ostream* os) {
    *os << row.Name;
}

class Win32OutputRefused : public ::testing::TestWithParam<TRefusalRow> {};

TEST_P(Win32OutputRefused, BeforeAnythingIsWritten) {
    const TRefusalRow& row = GetParam();
    TTempFolder folder;
    const std::string input = folder.Write("in.bin", SampleBytes(100));
    row.Prepare(folder, input);
    // Listed after Prepare, so that the files it made count as already there; a hidden file left
    // by a refused output would appear as an extra name.
    const std::vector<std::string> namesBefore = folder.Names();
    TWin32FileLayer layer;
    const TFileIdentity identity = layer.OpenInput(input)->Identity();

    try {
        layer.CreateOutput(folder.Path(row.Output), identity, row.Existing);
        FAIL() << "the output was started";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), row.Code);
    }
    EXPECT_EQ(folder.Names(), namesBefore);
    EXPECT_EQ(ReadBytes(FsPath(input)), SampleBytes(100));
}

// "IN.BIN" opens the input because Windows file names ignore letter case by default, and a hard
// link reaches it under a different name; both must be recognised as the same file. A read-only
// file and a folder in the output's place share the code ioAccessDenied, while a missing parent
// folder gives ioInvalidFilename.
INSTANTIATE_TEST_SUITE_P(
    Win32FileLayer, Win32OutputRefused,
    ::testing::Values(TRefusalRow{"ExistingWhenKept",
                                  [](const TTempFolder& f, const std::string&) {
                                      f.Write("out.bin", SampleBytes(5));
                                  },
                                  "out.bin", eoKeep, ioOutputExists},
                      TRefusalRow{"HardLinkToTheInput",
                                  [](const TTempFolder& f, const std::string& in) {
                                      ::CreateHardLinkW(Wide(f.Path("out.bin")).c_str(),
                                                        Wide(in).c_str(), nullptr);
                                  },
                                  "out.bin", eoReplace, ioSameFile},
                      TRefusalRow{"TheInputInOtherLetterCase",
                                  [](const TTempFolder&, const std::string&) {}, "IN.BIN",
                                  eoReplace, ioSameFile},
                      TRefusalRow{"ReadOnlyExisting",
                                  [](const TTempFolder& f, const std::string&) {
                                      ::SetFileAttributesW(
                                          Wide(f.Write("out.bin", SampleBytes(5))).c_str(),
                                          FILE_ATTRIBUTE_READONLY);
                                  },
                                  "out.bin", eoReplace, ioAccessDenied},
                      TRefusalRow{"AFolder",
                                  [](const TTempFolder& f, const std::string&) {
                                      ::CreateDirectoryW(Wide(f.Path("out.bin")).c_str(), nullptr);
                                  },
                                  "out.bin", eoReplace, ioAccessDenied},
                      TRefusalRow{"InAMissingFolder", [](const TTempFolder&, const std::string&) {},
                                  "missing/out.bin", eoReplace, ioInvalidFilename}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Win32Input, WhileOpen_OthersMayReadItButNotWriteIt) {
    TTempFolder folder;
    const std::string path = folder.Write("in.bin", SampleBytes(100));
    TWin32FileLayer layer;
    const auto input = layer.OpenInput(path);

    // Both handles offer to share reading and writing, so a refusal can come only from the way the
    // layer holds the input. The reader stays open while the writer is tried and, sharing writes,
    // does not stand in its way.
    const HANDLE reader =
        ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const HANDLE writer =
        ::CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // Read at once, before another system call can overwrite the error.
    const DWORD writerError = ::GetLastError();

    EXPECT_NE(reader, INVALID_HANDLE_VALUE);
    EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
    EXPECT_EQ(writerError, static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    ::CloseHandle(reader);
    if (writer != INVALID_HANDLE_VALUE)
        ::CloseHandle(writer);
}

TEST(Win32FileLayer, PathsInAnyScriptAndBeyond260Characters_LockAndUnlock) {
    TTempFolder folder;
    // An empty name gives the folder's path with a separator at the end, so that further parts can
    // be appended directly.
    std::string path = folder.Path("");
    for (const char* part : {"Ünïcødé папка", "日本語のフォルダ", "φάκελος με κενά"})
        for (int i = 0; i < 6; ++i) {
            // CreateDirectoryW makes only the last folder of a path, so the 18 nested folders are
            // made one at a time from the outside in.
            path += std::string(part) + " " + std::to_string(i) + "\\";
            ASSERT_TRUE(::CreateDirectoryW(Long(path).c_str(), nullptr)) << path;
        }
    // Counted in UTF-16 units, as Windows counts its limit; the UTF-8 form of these scripts is
    // longer and could pass 260 too early.
    ASSERT_GT(Wide(path).size(), 260u);
    const std::string input = path + "données 数据.bin";
    const TBytes source = SampleBytes(9000);
    WriteLong(input, source);

    TJobHarness lock;
    lock.Run(input);
    ASSERT_EQ(ReadLong(input + ".CFY"), ExpectedBag(source, TestLockString));
    ::DeleteFileW(Long(input).c_str());
    // The original was deleted just above, so what is read back at its path can come only from
    // this second job.
    TJobHarness unlock;
    unlock.Run(input + ".CFY");

    EXPECT_EQ(ReadLong(input), ExpectedUnlocked(source, TestLockString));
    EXPECT_FALSE(lock.Flags.Halted);
    EXPECT_FALSE(unlock.Flags.Halted);
}

} // namespace
} // namespace cofferly
