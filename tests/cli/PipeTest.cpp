#include "CliProcess.h"
#include "support/ArchiveMaker.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string_view>

namespace cofferly::test {
namespace {

std::string Text(const TBytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct TPipeCase {
    const char* name;
    std::size_t size;
    std::size_t piece; // bytes per write into the pipe
};

// Empty, a size that is no multiple of a block, and several blocks that arrive in small pieces,
// so that reads come up short in the middle of blocks.
const TPipeCase PipeCases[] = {
    {"empty input", 0, 65536},
    {"a part block at the end", 5000, 65536},
    {"many blocks in small pieces", (3 << 20) + 123, 1000},
};

// The lock string comes on descriptor 3, since standard input carries the data.
TChildSetup Filter(const std::string& folder, std::vector<std::string> args, const TBytes& data,
                   std::size_t piece) {
    TChildSetup setup;
    setup.Args = {"--lock-string-fd", "3"};
    setup.Args.insert(setup.Args.end(), args.begin(), args.end());
    setup.LockStringInput = "secret1\n";
    setup.LockStringFd = 3;
    setup.WorkingDir = folder;
    setup.StdinData = Text(data);
    setup.StdinPiece = piece;
    return setup;
}

TEST(CliPipe, StandardInputLockedAndUnlocked_GivesTheBytesOfFileMode) {
    for (const auto& c : PipeCases) {
        SCOPED_TRACE(c.name);
        const TTempFolder dir;
        const TBytes source = SampleBytes(c.size, static_cast<std::uint32_t>(c.size));
        WriteBytes(dir.Path("data.bin"), source);
        ASSERT_EQ(RunCli(Scripted(dir.Root(), "secret1\n", {"data.bin"})).ExitCode, 0);
        const TBytes bag = ReadBytes(dir.Path("data.bin.CFY"));
        std::filesystem::remove(dir.Path("data.bin"));
        ASSERT_EQ(RunCli(Scripted(dir.Root(), "secret1\n", {"data.bin.CFY"})).ExitCode, 0);
        const TBytes unlocked = ReadBytes(dir.Path("data.bin"));

        const TCliResult locking = RunCli(Filter(dir.Root(), {"--lock", "-"}, source, c.piece));
        const TCliResult unlocking = RunCli(Filter(dir.Root(), {"-d", "-"}, bag, c.piece));

        EXPECT_EQ(locking.ExitCode, 0) << locking.Err;
        EXPECT_EQ(locking.Err, "");
        EXPECT_TRUE(locking.Out == Text(bag)) << "locked through a pipe differs from the file";
        EXPECT_EQ(unlocking.ExitCode, 0) << unlocking.Err;
        EXPECT_TRUE(unlocking.Out == Text(unlocked)) << "unlocked through a pipe differs";
    }
}

// -c sends the output of named FILEs to standard output, one after the other, and writes no file;
// --unlock unlocks there also a name without the bag extension.
TEST(CliPipe, StdoutOption_WritesEachOutputThereAndNoFile) {
    const TTempFolder dir;
    const TBytes a = SampleBytes(5000, 81);
    const TBytes b = SampleBytes(100, 82);
    WriteBytes(dir.Path("a.bin"), a);
    WriteBytes(dir.Path("b.bag"), ExpectedBag(b, "secret1"));

    const TCliResult locked = RunCli(Scripted(dir.Root(), "secret1\n", {"-c", "a.bin"}));
    const TCliResult unlocked = RunCli(Scripted(dir.Root(), "secret1\n", {"-cd", "b.bag"}));

    EXPECT_EQ(locked.ExitCode, 0) << locked.Err;
    EXPECT_TRUE(locked.Out == Text(ExpectedBag(a, "secret1")));
    EXPECT_EQ(unlocked.ExitCode, 0) << unlocked.Err;
    EXPECT_TRUE(unlocked.Out == Text(ExpectedUnlocked(b, "secret1")));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.bin", "b.bag"}));
}

// Without -c there is no unlocked name for a name without the bag extension: that FILE is
// refused like gzip's "unknown suffix", and the others are still done.
TEST(CliPipe, ForcedUnlockOfNameWithoutExtension_IsRefusedOnlyForThatFile) {
    const TTempFolder dir;
    const TBytes source = SampleBytes(100, 83);
    WriteBytes(dir.Path("b.bag"), ExpectedBag(source, "secret1"));
    WriteBytes(dir.Path("c.bin.CFY"), ExpectedBag(source, "secret1"));

    const TCliResult result =
        RunCli(Scripted(dir.Root(), "secret1\n", {"--unlock", "b.bag", "c.bin.CFY"}));

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Err, "cofferly-cli: b.bag: does not end in .CFY, so it has no unlocked name; "
                          "not unlocked (use --stdout)\n");
    EXPECT_EQ(result.Out, "c.bin Has been created and is now UN-Locked!\n");
    EXPECT_EQ(ReadBytes(dir.Path("c.bin")), ExpectedUnlocked(source, "secret1"));
}

// A stream is unlocked as it comes; one that ends after no whole number of blocks was no bag,
// and that is said at its end with status 1.
TEST(CliPipe, UnlockedStreamOfNoBagSize_FailsAtItsEnd) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{5000}}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const TTempFolder dir;

        const TCliResult result =
            RunCli(Filter(dir.Root(), {"--unlock", "-"}, SampleBytes(size, 85), 65536));

        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err, size == 0 ? "cofferly-cli: standard input: Not a bag file: it is "
                                          "empty.\n"
                                        : "cofferly-cli: standard input: Not a bag file: its size "
                                          "is not a multiple of 4096 bytes.\n");
        EXPECT_EQ(result.Out, "") << "the end came within the first MiB, before any was written";
    }
}

struct TCompressedStream {
    const char* Kind;
    // The program that compresses a file FILE into FILE<Suffix>, and its options.
    std::vector<std::string> Compressor;
    const char* Suffix;
    // The definition a build with the kind's decoding library has; null when zlib decodes it.
    const char* Decoder = nullptr;
};

// Kinds a stream reader follows; all but gzip only in a build with their decoding library.
const TCompressedStream CompressedStreams[] = {
    {"gzip", {"gzip", "-n"}, ".gz"},
    {"xz", {"xz", "-T1"}, ".xz", "COFFERLY_HAVE_LZMA"},
    {"zstd", {"zstd", "-q", "--rm"}, ".zst", "COFFERLY_HAVE_ZSTD"},
    {"bzip2", {"bzip2"}, ".bz2", "COFFERLY_HAVE_BZIP2"},
};

// A stream of two members (or streams), over 2 MiB so that the last block is held back across
// buffers.
TBytes TwoMembers(const TTempFolder& dir, const TCompressedStream& kind) {
    WriteBytes(dir.Path("one"), SampleBytes((2 << 20) + 777, 86));
    WriteBytes(dir.Path("two"), SampleBytes(3000, 87));
    TBytes stream;
    for (const char* name : {"one", "two"}) {
        std::vector<std::string> argv = kind.Compressor;
        argv.push_back(dir.Path(name));
        if (RunProgram(argv) != 0)
            throw std::runtime_error(argv[0] + " failed");
        const TBytes member = ReadBytes(dir.Path(std::string(name) + kind.Suffix));
        stream.insert(stream.end(), member.begin(), member.end());
    }
    return stream;
}

// An unlocked compressed stream is followed as it passes and cut where its last member ends, so
// that its program reads it without "trailing garbage"; --whole-blocks leaves the whole last
// block. A wrong lock string shows in the members' check values: the whole stream has gone out
// by then, and the failure is reported with status 1; with --no-check it is a warning, and the
// stream is cut where the fill starts.
TEST(CliPipe, UnlockedCompressedStream_IsCutWhereItEnds_AndAWrongLockStringIsReported) {
    for (const TCompressedStream& kind : CompressedStreams) {
        SCOPED_TRACE(kind.Kind);
        if (!OnPath(kind.Compressor[0]) ||
            (kind.Decoder != nullptr &&
             std::string_view(COFFERLY_CHECKS_DEFINITIONS).find(kind.Decoder) ==
                 std::string_view::npos)) {
            std::printf("%s streams skipped: no %s or no decoder in this build\n", kind.Kind,
                        kind.Compressor[0].c_str());
            continue;
        }
        const TTempFolder dir;
        const TBytes stream = TwoMembers(dir, kind);
        const TBytes bag = ExpectedBag(stream, "secret1");

        const TCliResult right = RunCli(Filter(dir.Root(), {"-d", "-"}, bag, 5000));
        EXPECT_EQ(right.ExitCode, 0) << right.Err;
        EXPECT_TRUE(right.Out == Text(stream)) << "not cut where the stream ends";

        const TCliResult unchecked =
            RunCli(Filter(dir.Root(), {"-d", "--whole-blocks", "-"}, bag, 65536));
        EXPECT_EQ(unchecked.ExitCode, 0) << unchecked.Err;
        EXPECT_TRUE(unchecked.Out == Text(ExpectedUnlocked(stream, "secret1")));

        const TCliResult unrefused =
            RunCli(Filter(dir.Root(), {"-d", "--no-check", "-"}, bag, 5000));
        EXPECT_EQ(unrefused.ExitCode, 0) << unrefused.Err;
        EXPECT_TRUE(unrefused.Out == Text(stream)) << "not cut where the stream ends";

        const TBytes wrongBag = ExpectedBag(stream, "secret2");
        const TCliResult wrong = RunCli(Filter(dir.Root(), {"-d", "-"}, wrongBag, 65536));
        EXPECT_EQ(wrong.ExitCode, 1);
        EXPECT_EQ(wrong.Err, "cofferly-cli: standard input: Not a valid " + std::string(kind.Kind) +
                                 " file: the lock string may be wrong.\n");
        EXPECT_EQ(wrong.Out.size(), bag.size());

        const TCliResult kept =
            RunCli(Filter(dir.Root(), {"-d", "--no-check", "-"}, wrongBag, 65536));
        EXPECT_EQ(kept.ExitCode, 0);
        EXPECT_EQ(kept.Err, "cofferly-cli: standard input: warning: Not a valid " +
                                std::string(kind.Kind) +
                                " file: the lock string may be wrong; kept as it came out "
                                "(--no-check).\n");
        EXPECT_TRUE(kept.Out == Text(UnlockedWith(wrongBag, "secret1")).substr(0, stream.size()))
            << "not cut where the fill starts";
    }
}

// The size of a stream is not known: its progress shows bytes and speed, no share done.
TEST(CliPipe, ProgressOfAStream_ShowsBytesAndSpeed) {
    const TTempFolder dir;
    TChildSetup setup =
        Filter(dir.Root(), {"--lock", "--progress", "-"}, SampleBytes(3 << 20, 84), 65536);

    const TCliResult result = RunCli(setup);

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Err.starts_with("\rstandard input: ")) << result.Err;
    EXPECT_NE(result.Err.find(" MiB/s"), std::string::npos) << result.Err;
    EXPECT_EQ(result.Err.find('%'), std::string::npos) << result.Err;
    EXPECT_TRUE(result.Err.ends_with("\n"));
}

} // namespace
} // namespace cofferly::test
