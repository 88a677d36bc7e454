#include "support/ArchiveMaker.h"
#include "support/TempFolder.h"
#include "tests/zipcheck/MemoryOutput.h"
#include "zipcheck/FormatRegistry.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

struct TReaderRow {
    const char* Name;
    // The kind make_sample.py writes.
    const char* Kind;
    // How many bytes follow the format's end in the sample.
    std::int64_t After = 0;
    // Where a byte is flipped, counted back from the sample's end; 0 for none.
    std::int64_t FlipFromEnd = 0;
    TFormatVerdict Verdict = fvEnds;
    // The program that writes the kind besides python3, if any.
    const char* Writer = nullptr;
};

void PrintTo(const TReaderRow& row, std::ostream* os) {
    *os << row.Name;
}

// The reader the registry picks by content, given a sample with no fill behind it.
class FormatReader : public ::testing::TestWithParam<TReaderRow> {};

TEST_P(FormatReader, FindsTheEndOrTheBrokenStructure) {
    if (!OnPath("python3"))
        GTEST_SKIP() << "python3 is not installed; it writes the samples";
    if (GetParam().Writer != nullptr && !OnPath(GetParam().Writer))
        GTEST_SKIP() << GetParam().Writer << " is not installed; it writes this kind";
    TTempFolder folder;
    const std::string path = folder.Path("sample");
    ASSERT_EQ(RunProgram({"python3", COFFERLY_SAMPLE_MAKER, GetParam().Kind, path, "x"}), 0);
    TBytes bytes = ReadBytes(path);
    const auto size = static_cast<std::int64_t>(bytes.size());
    if (GetParam().FlipFromEnd != 0)
        bytes[static_cast<std::size_t>(size - GetParam().FlipFromEnd)] ^= 0x01;
    const TFormatKind* kind = FormatKindByContent(bytes);
    ASSERT_NE(kind, nullptr);
    TMemoryOutput output(std::move(bytes));
    const TFormatEnd end = kind->Reader.Read(output, size);
    EXPECT_EQ(end.Verdict, GetParam().Verdict);
    if (GetParam().Verdict == fvEnds) {
        EXPECT_EQ(end.End, size - GetParam().After);
        EXPECT_EQ(end.Certainty, ecSettled);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, FormatReader,
    ::testing::Values(TReaderRow{"Png", "png"},
                      TReaderRow{"PngWithDataAfterIend", "png-trailing", 9},
                      TReaderRow{"PngWithABadCrc", "png", 0, 1, fvBroken},
                      TReaderRow{"PngWithABadChunk", "png", 0, 20, fvBroken},
                      TReaderRow{"GzipOfSeveralMembers", "gzip-members"},
                      TReaderRow{"GzipWithZerosAfterItsEnd", "gzip-trailing", 12},
                      TReaderRow{"GzipWithABadLastMemberCrc", "gzip-members", 0, 6, fvBroken},
                      TReaderRow{"GzipWithABadLastMemberSize", "gzip-members", 0, 2, fvBroken},
                      TReaderRow{"Pdf", "pdf"},
                      TReaderRow{"PdfWithJunkAfterEof", "pdf-trailing", 32},
                      TReaderRow{"Jpeg", "jpeg", 0, 0, fvEnds, "cjpeg"},
                      TReaderRow{"JpegWithDataAfterEoi", "jpeg-trailing", 9, 0, fvEnds, "cjpeg"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace cofferly
