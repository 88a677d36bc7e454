/*
 * Checks that a lock string delivered over a descriptor reaches the lock formula as the right
 * bytes. The tests write sample data into a temporary folder, run the program there, and compare
 * the bag with ExpectedBag or with a second bag. A table drives the cases for line ends, blanks
 * and characters outside ASCII; separate tests cover long lock strings, descriptor numbers and the
 * C locale.
 */
#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

struct TLockStringCase {
    const char* name;
    std::string input;    // what the descriptor delivers, UTF-8
    std::string keyBytes; // the lock string's Windows-1252 bytes that must have locked the file
};

// Runs through the 90 characters from '!' to 'z' over and over, which gives 300 printable bytes
// with no blank or line end that could cut it short.
const std::string LongLockString = [] {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += static_cast<char>('!' + i % 90);
    return text;
}();

// Must stay below LongLockString, which it copies while the globals are built in order. The
// literals before bcde are split because b, c, d and e are hex digits and would otherwise be read
// as part of the escape in front of them.
const std::vector<TLockStringCase> LockStringCases = {
    {"plain ASCII", "secret1\n", "secret1"},
    {"exactly five characters", "abcde\n", "abcde"},
    {"blanks count like any character", "  a b \n", "  a b "},
    {"case matters", "SeCrEt1\n", "SeCrEt1"},
    {"Latin-1 letters", "p\xc3\xa4ssw\xc3\xb6rd\n", "p\xe4ssw\xf6rd"},
    {"five characters, one of them two bytes in UTF-8",
     "\xc3\xa4"
     "bcde\n",
     "\xe4"
     "bcde"},
    {"euro sign from the Windows-1252 range",
     "\xe2\x82\xac"
     "uro5\n",
     "\x80"
     "uro5"},
    // The formula uses only the first 256 bytes, so the characters after them must not matter.
    {"longer than 256 characters", LongLockString + "\n", LongLockString},
    {"windows line end", "secret1\r\n", "secret1"},
    {"no line end at all", "secret1", "secret1"},
    {"only the first line counts", "secret1\nsecond line\n", "secret1"},
};

TEST(CliLockString, GivenOnDescriptor_LocksWithItsWindows1252Bytes) {
    const TBytes source = SampleBytes(5000, 11);
    for (const auto& c : LockStringCases) {
        SCOPED_TRACE(c.name);
        const TTempFolder dir;
        WriteBytes(dir.Path("data.bin"), source);

        const TCliResult result = RunCli(Scripted(dir.Root(), c.input, {"data.bin"}));

        // A failed run leaves no bag to compare, so the whole test stops here, later cases
        // included.
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), ExpectedBag(source, c.keyBytes));
    }
}

TEST(CliLockString, CharactersAfterThe256th_ChangeNothing) {
    const TBytes source = SampleBytes(5000, 12);
    const TTempFolder dir;
    WriteBytes(dir.Path("a.bin"), source);
    WriteBytes(dir.Path("b.bin"), source);
    // Both lock strings agree in these 256 bytes and differ from the very next one, 't' against
    // 'o'.
    const std::string first256 = LongLockString.substr(0, 256);

    const TCliResult a = RunCli(Scripted(dir.Root(), first256 + "tail one\n", {"a.bin"}));
    const TCliResult b = RunCli(Scripted(dir.Root(), first256 + "other tail\n", {"b.bin"}));

    ASSERT_EQ(a.ExitCode, 0);
    ASSERT_EQ(b.ExitCode, 0);
    EXPECT_EQ(ReadBytes(dir.Path("a.bin.CFY")), ReadBytes(dir.Path("b.bin.CFY")));
}

TEST(CliLockString, AnyDescriptorNumber_IsReadInEitherSpelling) {
    const TBytes source = SampleBytes(300, 13);
    for (const auto& args : {std::vector<std::string>{"--lock-string-fd", "5", "data.bin"},
                             std::vector<std::string>{"--lock-string-fd=5", "data.bin"}}) {
        SCOPED_TRACE(args[0]);
        const TTempFolder dir;
        WriteBytes(dir.Path("data.bin"), source);
        TChildSetup setup;
        setup.Args = args;
        setup.LockStringInput = "secret5\n";
        // Must equal the number in both spellings of args, or the program would look for the lock
        // string on another descriptor.
        setup.LockStringFd = 5;
        setup.WorkingDir = dir.Root().string();

        const TCliResult result = RunCli(setup);

        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), ExpectedBag(source, "secret5"));
    }
}

TEST(CliLockString, AsciiLockStringUnderPlainCLocale_LocksLikeUnderUtf8) {
    const TBytes source = SampleBytes(300, 14);
    const TTempFolder dir;
    WriteBytes(dir.Path("data.bin"), source);
    TChildSetup setup = Scripted(dir.Root(), "secret1\n", {"data.bin"});
    setup.Environment = {"LC_ALL=C"};

    const TCliResult result = RunCli(setup);

    ASSERT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), ExpectedBag(source, "secret1"));
}

} // namespace
} // namespace cofferly::test
