/*
 * Runs cofferly-cli with command lines it must refuse or understand, and checks exit status,
 * messages and the files left behind. The refused calls stand in a table that a single test walks
 * through, giving each row a new folder with one data file. A row names only the part of the
 * message that is its own; the status, the prefix and the closing hint are the same for all rows
 * and are checked in the loop. The other tests cover an overlong lock string line, the spellings
 * of options, and the help and version texts.
 */
#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

// One refused call. The loop also demands that the word "secret" is absent from standard error, so
// a message expected here must not contain it, and a lock string in a new row should contain it,
// or the loop cannot notice it being shown.
struct TUsageCase {
    const char* name;
    std::vector<std::string> args;
    // Unset and empty differ: unset supplies no lock string at all, while "" supplies an input
    // with nothing in it, which is refused as too short.
    std::optional<std::string> lockInput; // on descriptor 0
    // Written as NAME=value.
    std::string environment;              // one extra entry, or empty
    std::string message;                  // a part of what standard error must say
};

// Has to stand above the table: objects in one source file are initialized in the order of their
// definitions, and the rows copy this string.
const std::string Fd0 = "--lock-string-fd=0";

// Some rows depend on their exact bytes. The NUL row gives its length, 7 characters + 5 zeros + 1
// newline = 13, because a plain literal would end at the first zero. In the UTF-8 row of four
// characters the literal is split after \xa4, since b, c and d are hex digits and would be read as
// part of the escape; its 2 + 3 = 5 bytes show that characters are counted, not bytes. The newline
// right after '--frobnicate' in one message proves that the option's value is not repeated.
const std::vector<TUsageCase> UsageCases = {
    {"no argument at all", {}, {}, "", "no FILE given"},
    {"options but no file", {"--lock-string-fd", "0"}, "secret1\n", "", "no FILE given"},
    {"unknown long option",
     {"--frobnicate", "data.bin"},
     {},
     "",
     "unrecognized option '--frobnicate'"},
    {"unknown option with a value, which is not shown",
     {"--frobnicate=secret1", "data.bin"},
     {},
     "",
     "unrecognized option '--frobnicate'\n"},
    {"unknown short option", {"-x", "data.bin"}, {}, "", "invalid option -- 'x'"},
    {"unknown short option in a bundle", {"-qx", "data.bin"}, {}, "", "invalid option -- 'x'"},
    {"abbreviation of more than one option", {"--lo", "data.bin"}, {}, "", "'--lo' is ambiguous"},
    {"no option takes the lock string, not even as an abbreviation",
     {"--lock-string=secret1", "data.bin"},
     {},
     "",
     "--lock-string-fd needs a descriptor number"},
    {"descriptor option without number",
     {"data.bin", "--lock-string-fd"},
     {},
     "",
     "option '--lock-string-fd' requires an argument"},
    {"output folder option without folder",
     {"data.bin", "-o"},
     {},
     "",
     "option requires an argument -- 'o'"},
    {"descriptor that is no number",
     {"--lock-string-fd", "abc", "data.bin"},
     {},
     "",
     "needs a descriptor number"},
    {"negative descriptor", {"--lock-string-fd=-1", "data.bin"}, {}, "", "needs a descriptor"},
    {"descriptor that is not open", {"--lock-string-fd", "9", "data.bin"}, {}, "", "descriptor 9"},
    {"lock and unlock together", {"--lock", "-d", "data.bin"}, {}, "", "exclude each other"},
    {"trial of a lock", {"-t", "-e", "data.bin"}, {}, "", "--test and --lock exclude each other"},
    {"trial to standard output",
     {"--test", "-c", "data.bin"},
     {},
     "",
     "--test and --stdout exclude each other"},
    {"trial without refusals",
     {"--test", "--no-check", "data.bin"},
     {},
     "",
     "--test and --no-check exclude each other"},
    {"trial without checks",
     {"-t", "--whole-blocks", "data.bin"},
     {},
     "",
     "--test and --whole-blocks exclude each other"},
    {"trial of standard input", {"-t", "-"}, {}, "", "standard input cannot be tried"},
    {"verifying without checks",
     {"--verify", "--whole-blocks", "data.bin"},
     {},
     "",
     "--verify and --whole-blocks exclude each other"},
    {"verifying ZIP archives without checks",
     {"--verify-zip", "--no-check", "--whole-blocks", "data.bin"},
     {},
     "",
     "--verify-zip and --whole-blocks exclude each other"},
    {"missing output folder",
     {Fd0, "-o", "nofolder", "data.bin"},
     "secret1\n",
     "",
     "nofolder: no such folder"},
    {"output folder that is a file",
     {Fd0, "--output-dir=data.bin", "data.bin"},
     "secret1\n",
     "",
     "data.bin: no such folder"},
    {"output folder and standard output",
     {"-c", "-o", ".", "data.bin"},
     {},
     "",
     "exclude each other"},
    {"standard input without a mode",
     {"--lock-string-fd=3", "-"},
     {},
     "",
     "standard input has no name to tell lock from unlock; give --lock or --unlock"},
    {"lock string and data both on standard input",
     {"--lock", Fd0, "-"},
     "secret1\n",
     "",
     "the lock string and the data cannot both come from standard input"},
    {"standard input named twice", {"--lock", "--lock-string-fd=3", "-", "-"}, {}, "", "once"},
    {"output of one FILE is another FILE",
     {Fd0, "data.bin", "data.bin.CFY"},
     "secret1\n",
     "",
     "data.bin.CFY is also the output of data.bin; nothing done"},
    {"two FILEs with one output",
     {Fd0, "-o", ".", "data.bin", "./data.bin"},
     "secret1\n",
     "",
     "data.bin and ./data.bin have the same output"},
    {"lock string of four characters", {Fd0, "data.bin"}, "abcd\n", "", "at least 5 characters"},
    {"empty lock string", {Fd0, "data.bin"}, "", "", "at least 5 characters"},
    {"lock string with a NUL character",
     {Fd0, "data.bin"},
     std::string("secret1\0\0\0\0\0\n", 13),
     "",
     "NUL character"},
    {"four characters that are five UTF-8 bytes",
     {Fd0, "data.bin"},
     "\xc3\xa4"
     "bcd\n",
     "",
     "at least 5 characters"},
    {"character outside Windows-1252",
     {Fd0, "data.bin"},
     "secret\xe2\x86\x92\n",
     "",
     "Windows-1252 cannot represent"},
    {"C1 control at an undefined Windows-1252 byte",
     {Fd0, "data.bin"},
     "secret\xc2\x81\n",
     "",
     "Windows-1252 cannot represent"},
    {"invalid UTF-8", {Fd0, "data.bin"}, "secret\xff\n", "", "not valid UTF-8"},
    {"non-ASCII under a locale that is not UTF-8",
     {Fd0, "data.bin"},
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
        // Made anew for each row, so a file left by one wrong call cannot make a later row fail or
        // pass.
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
        EXPECT_TRUE(result.Err.ends_with("Try 'cofferly-cli --help' for more information.\n"))
            << result.Err;
        // The message is searched for, not compared whole, so a row still holds when the wording
        // around its part changes.
        EXPECT_NE(result.Err.find(c.message), std::string::npos) << result.Err;
        // Covers lock strings given on the descriptor, as an option's value and in the
        // environment: a refusal must not repeat any of them.
        EXPECT_EQ(result.Err.find("secret"), std::string::npos) << "the secret was shown";
        EXPECT_EQ(result.Out, "");
        // The source must still be there and no output may have appeared beside it, not even an
        // empty one.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.bin"}) << "a file was touched";
    }
}

// However long the line, and whether it ends at all, reading stops after 64 KiB.
TEST(CliUsage, LockStringLineBeyond64KiB_IsRefusedWithoutReadingOn) {
    const TTempFolder dir;
    WriteBytes(dir.Path("data.bin"), SampleBytes(100, 32));
    // 20 << 20 bytes are 20 MiB with no newline among them, far beyond the limit of 64 KiB.
    WriteBytes(dir.Path("line.txt"), TBytes(20 << 20, 'a'));
    // /dev/zero never ends, so a program that looked for the end of the line before checking its
    // length would not come back. The file does end, which covers a line that is merely too long.
    for (const std::string& source : {std::string("/dev/zero"), dir.Path("line.txt")}) {
        SCOPED_TRACE(source);
        TChildSetup setup;
        setup.Args = {"--lock-string-fd", "0", "data.bin"};
        // The source itself becomes standard input, so the program alone decides how much of it is
        // read.
        setup.StdinPath = source;
        setup.WorkingDir = dir.Root().string();

        const TCliResult result = RunCli(setup);

        EXPECT_EQ(result.ExitCode, 2);
        // The text matters as well as the status: zeros are also refused as NUL characters, and
        // only this message shows that the length was the reason.
        EXPECT_NE(result.Err.find("longer than 64 KiB"), std::string::npos) << result.Err;
        EXPECT_FALSE(std::filesystem::exists(dir.Path("data.bin.CFY")));
    }
}

// Standard options: bundled short options, a value after '=' or as the next argument, options
// after the FILEs, and unique abbreviations.
TEST(CliUsage, OptionsInEveryStandardSpelling_AreUnderstood) {
    // All rows mean the same: force, quiet, and the lock string on descriptor 0. In the last one
    // --for, --qui and --lock-string are each short for a single option, unlike --lo in the table
    // above, which fits more than one.
    const std::vector<std::vector<std::string>> spellings = {
        {"-qf", "--lock-string-fd=0", "data.bin"},
        {"-fq", "--lock-string-fd", "0", "data.bin"},
        {"data.bin", "--force", "--quiet", "--lock-string-fd", "0"},
        {"--for", "--qui", "--lock-string=0", "data.bin"},
    };
    const TBytes source = SampleBytes(5000, 33);
    for (const auto& args : spellings) {
        SCOPED_TRACE(args[0]);
        const TTempFolder dir;
        WriteBytes(dir.Path("data.bin"), source);
        // An output of 10 bytes already stands in the way, so the comparison below succeeds only
        // if --force let the program replace it.
        WriteBytes(dir.Path("data.bin.CFY"), SampleBytes(10, 34));
        TChildSetup setup;
        setup.Args = args;
        setup.LockStringInput = "secret1\n";
        setup.WorkingDir = dir.Root().string();

        const TCliResult result = RunCli(setup);

        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        // Without --quiet a finished job reports the created file on standard output, so empty
        // output shows that the option was understood.
        EXPECT_EQ(result.Out, "") << "--quiet was not taken";
        EXPECT_EQ(ReadBytes(dir.Path("data.bin.CFY")), ExpectedBag(source, "secret1"))
            << "--force was not taken";
    }
}

// Needs no FILE and no lock string: help is asked for alone and must not run into the usage errors
// that a call without FILE gets.
TEST(CliUsage, Help_ExitsZeroAndNamesEveryOption) {
    const TCliResult result = RunCli({.Args = {"--help"}});

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Out.starts_with("Usage: cofferly-cli [OPTION]... FILE...\n"));
    for (const char* option : {"--lock-string-fd=N", "--force", "--output-dir=DIR", "--stdout",
                               "--lock", "--unlock", "--verbose", "--progress", "--no-progress"})
        EXPECT_NE(result.Out.find(option), std::string::npos) << option;
    // The help has to tell users that the lock string is not taken from these places, which the
    // table above checks with --lock-string=secret1 and with an environment entry.
    EXPECT_NE(result.Out.find("No option and no environment variable"), std::string::npos);
    EXPECT_EQ(result.Err, "");
}

TEST(CliUsage, Version_ExitsZeroWithProjectVersion) {
    const TCliResult result = RunCli({.Args = {"--version"}});

    EXPECT_EQ(result.ExitCode, 0);
    // COFFERLY_VERSION must be defined as a string literal, since it is joined with the literals
    // beside it when compiled. The whole output is compared, so nothing may follow the version
    // line.
    EXPECT_EQ(result.Out, "cofferly-cli " COFFERLY_VERSION "\n");
    EXPECT_EQ(result.Err, "");
}

// With -v added, the same first line as in the plain version is followed by the list of kinds.
TEST(CliUsage, VerboseVersion_ListsTheKindsGivenBackExactlyAndHowSureTheirCheckIs) {
    const TCliResult result = RunCli({.Args = {"-V", "-v"}});

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_TRUE(result.Out.starts_with("cofferly-cli " COFFERLY_VERSION "\n")) << result.Out;
    // The newline at the start of each text ties it to the beginning of a line, indentation
    // included. The words likely and unsure are those that a trial prints for a ZIP archive and a
    // PDF file, so the list and the verdicts have to agree.
    for (const char* line : {"\n  ZIP (.zip .zipx): likely: ", "\n    and its family: .docx ",
                             "\n  PNG (.png): certain: ", "\n  PDF (.pdf): unsure: ",
                             "\nAny other kind keeps the whole last"})
        EXPECT_NE(result.Out.find(line), std::string::npos) << line;
}

} // namespace
} // namespace cofferly::test
