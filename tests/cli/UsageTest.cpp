#include "CliProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

struct TUsageCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<std::string> lockInput; // on descriptor 0
    std::string environment;              // one extra entry, or empty
    std::string message;                  // a part of what standard error must say
};

const std::vector<TUsageCase> UsageCases = {
    {"no argument at all", {}, {}, "", "no FILE given"},
    {"options but no file", {"--lock-string-fd", "0"}, "secret1\n", "", "no FILE given"},
    {"unknown long option", {"--frobnicate", "data.bin"}, {}, "", "unknown option '--frobnicate'"},
    {"unknown short option", {"-x", "data.bin"}, {}, "", "unknown option '-x'"},
    {"no option takes the lock string",
     {"--lock-string=secret1", "data.bin"},
     {},
     "",
     "unknown option '--lock-string'"},
    {"descriptor option without number",
     {"data.bin", "--lock-string-fd"},
     {},
     "",
     "--lock-string-fd needs a descriptor number"},
    {"descriptor that is no number", {"--lock-string-fd", "abc", "data.bin"}, {}, "", "not 'abc'"},
    {"negative descriptor", {"--lock-string-fd=-1", "data.bin"}, {}, "", "not '-1'"},
    {"descriptor that is not open", {"--lock-string-fd", "9", "data.bin"}, {}, "", "descriptor 9"},
    {"file name shorter than four characters",
     {"--lock-string-fd", "0", "abc"},
     "secret1\n",
     "",
     "'abc': a file name needs at least 4 characters"},
    {"lock string of four characters",
     {"--lock-string-fd", "0", "data.bin"},
     "abcd\n",
     "",
     "at least 5 characters"},
    {"empty lock string", {"--lock-string-fd", "0", "data.bin"}, "", "", "at least 5 characters"},
    {"four characters that are five UTF-8 bytes",
     {"--lock-string-fd", "0", "data.bin"},
     "\xc3\xa4"
     "bcd\n",
     "",
     "at least 5 characters"},
    {"character outside Windows-1252",
     {"--lock-string-fd", "0", "data.bin"},
     "secret\xe2\x86\x92\n",
     "",
     "Windows-1252 cannot represent"},
    {"C1 control at an undefined Windows-1252 byte",
     {"--lock-string-fd", "0", "data.bin"},
     "secret\xc2\x81\n",
     "",
     "Windows-1252 cannot represent"},
    {"invalid UTF-8", {"--lock-string-fd", "0", "data.bin"}, "secret\xff\n", "", "not valid UTF-8"},
    {"non-ASCII under a locale that is not UTF-8",
     {"--lock-string-fd", "0", "data.bin"},
     "p\xc3\xa4ssw\xc3\xb6rd\n",
     "LC_ALL=C",
     "only under a UTF-8 locale"},
    {"no terminal and no descriptor", {"data.bin"}, {}, "", "--lock-string-fd"},
    {"lock string offered in the environment",
     {"data.bin"},
     {},
     "COFFERLY_LOCK_STRING=secret1",
     "--lock-string-fd"},
};

TEST(CliUsage, WrongUsage_ExitsTwoWithMessageAndTouchesNoFile) {
    for (const auto& c : UsageCases) {
        SCOPED_TRACE(c.name);
        const TTempFolder dir;
        WriteBytes(dir.Path("data.bin"), SampleBytes(100, 31));
        TChildSetup setup;
        setup.Args = c.args;
        setup.LockStringInput = c.lockInput;
        setup.WorkingDir = dir.Root().string();
        if (!c.environment.empty())
            setup.Environment = {c.environment};

        const TCliResult result = RunCli(setup);

        EXPECT_EQ(result.ExitCode, 2);
        EXPECT_TRUE(result.Err.starts_with("cofferly-cli: ")) << result.Err;
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err;
        EXPECT_EQ(result.Err.find("secret"), std::string::npos) << "the secret was shown";
        EXPECT_EQ(result.Out, "");
        EXPECT_FALSE(std::filesystem::exists(dir.Path("data.bin.CFY")));
    }
}

TEST(CliUsage, Help_ExitsZeroAndNamesTheDescriptorOption) {
    const TCliResult result = RunCli({.Args = {"--help"}});

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Out.starts_with("Usage: cofferly-cli [OPTION]... FILE...\n"));
    EXPECT_NE(result.Out.find("--lock-string-fd N"), std::string::npos);
    EXPECT_NE(result.Out.find("No option and no environment variable"), std::string::npos);
    EXPECT_EQ(result.Err, "");
}

TEST(CliUsage, Version_ExitsZeroWithProjectVersion) {
    const TCliResult result = RunCli({.Args = {"--version"}});

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, "cofferly-cli " COFFERLY_VERSION "\n");
    EXPECT_EQ(result.Err, "");
}

} // namespace
} // namespace cofferly::test
