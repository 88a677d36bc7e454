#include "CliProcess.h"
#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>

namespace cofferly::test {
namespace {

// The CRC-32 of PNG chunks (ISO 3309), bit by bit.
std::uint32_t Crc32(const TBytes& bytes, std::size_t from) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = from; i < bytes.size(); ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void AppendChunk(TBytes& png, const char* type, const TBytes& data) {
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<std::uint8_t>(size >> shift));
    TBytes chunk(type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    const std::uint32_t crc = Crc32(chunk, 0);
    png.insert(png.end(), chunk.begin(), chunk.end());
    for (int shift = 24; shift >= 0; shift -= 8)
        png.push_back(static_cast<std::uint8_t>(crc >> shift));
}

// A PNG image whose chunks fill most of a block and a half, so that a mistyped lock string
// breaks their CRCs.
TBytes Png() {
    TBytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    AppendChunk(png, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0, 0});
    TBytes text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    const TBytes words = SampleBytes(5000, 41);
    for (std::uint8_t byte : words)
        text.push_back(static_cast<std::uint8_t>('a' + byte % 26));
    AppendChunk(png, "tEXt", text);
    AppendChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01});
    AppendChunk(png, "IEND", {});
    return png;
}

TBytes FirstBytes(const TBytes& bytes, std::size_t count) {
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

// --no-check keeps a file the check refuses, cut where the fill starts, and warns unless -q;
// --whole-blocks gives every block as it was locked, unread. A file that passes is cut where it
// ends with either the check or --no-check.
TEST(CliCheckChoice, EachOption_KeepsOrCutsAsItSays) {
    const TBytes png = Png();
    const TBytes bag = ExpectedBag(png, "secret1");
    const TBytes mistyped = UnlockedWith(bag, "secret2");
    const std::string warning = "cofferly-cli: pic.png: warning: Not a valid PNG file: the lock "
                                "string may be wrong; kept as it came out (--no-check).\n";
    enum TOutcome { oNone, oOriginal, oCutMistyped, oWholeMistyped, oWholeRight };
    struct TCase {
        const char* Name;
        const char* LockString;
        std::vector<std::string> Options;
        int Status;
        TOutcome Output;
        std::string Err;
    };
    const TCase cases[] = {
        {"checked, mistyped",
         "secret2",
         {},
         1,
         oNone,
         "cofferly-cli: pic.png: Not a valid PNG file: the lock string may be wrong.\n"},
        {"--no-check, mistyped", "secret2", {"--no-check"}, 0, oCutMistyped, warning},
        {"--no-check -q, mistyped", "secret2", {"--no-check", "-q"}, 0, oCutMistyped, ""},
        {"--whole-blocks, mistyped", "secret2", {"--whole-blocks"}, 0, oWholeMistyped, ""},
        {"--whole-blocks wins over --no-check",
         "secret2",
         {"--whole-blocks", "--no-check"},
         0,
         oWholeMistyped,
         ""},
        {"--no-check, right", "secret1", {"--no-check"}, 0, oOriginal, ""},
        {"--whole-blocks, right", "secret1", {"--whole-blocks"}, 0, oWholeRight, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTempFolder dir;
        WriteBytes(dir.Path("pic.png.CFY"), bag);
        std::vector<std::string> args = c.Options;
        args.push_back("pic.png.CFY");

        const TCliResult result =
            RunCli(Scripted(dir.Root(), std::string(c.LockString) + "\n", args));

        EXPECT_EQ(result.ExitCode, c.Status);
        EXPECT_EQ(result.Err, c.Err);
        const std::optional<TBytes> expected =
            c.Output == oOriginal        ? std::optional(png)
            : c.Output == oCutMistyped   ? std::optional(FirstBytes(mistyped, png.size()))
            : c.Output == oWholeMistyped ? std::optional(mistyped)
            : c.Output == oWholeRight    ? std::optional(ExpectedUnlocked(png, "secret1"))
                                         : std::nullopt;
        if (expected)
            EXPECT_EQ(ReadBytes(dir.Path("pic.png")), *expected);
        else
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"pic.png.CFY"});
    }
}

// With -v, the warning also says what the check found broken, and the finding that the file was
// kept follows the size of what was kept.
TEST(CliCheckChoice, NoCheckWithVerbose_SaysWhatWasBrokenAndTheSizeKept) {
    const TBytes png = Png();
    const TTempFolder dir;
    WriteBytes(dir.Path("pic.png.CFY"), ExpectedBag(png, "secret1"));

    const TCliResult result =
        RunCli(Scripted(dir.Root(), "secret2\n", {"-v", "--no-check", "pic.png.CFY"}));

    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_NE(result.Err.find("cofferly-cli: pic.png: warning: Not a valid PNG file: the lock "
                              "string may be wrong (broken: "),
              std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find(": " + std::to_string(png.size()) + " bytes in "), std::string::npos)
        << result.Err;
    EXPECT_NE(result.Err.find("kept as it came out, cut where the fill starts\n"),
              std::string::npos)
        << result.Err;
}

} // namespace
} // namespace cofferly::test
