#include "checks/streams/StreamReader.h"

#include "SampleFixtures.h"
#include "checks/formats/xz/XzDecoder.h"
#include "support/MemoryOutput.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace cofferly::test {
namespace {

// A gzip stream of two members fed in pieces of every size that splits headers, magic bytes and
// trailers, with noise behind it as fill: it ends behind its last member, and a flipped byte in a
// member's trailer breaks it.
TEST(GzipStreamReader, FedInAnyPieces_EndsBehindItsLastMember_OrIsBroken) {
    if (const std::string missing = MissingWriter("gzip"); !missing.empty())
        GTEST_SKIP() << missing;
    TTempFolder folder;
    const TBytes sample = MakeSample("gzip-members", folder.Path("sample"), "x");
    const auto size = static_cast<std::int64_t>(sample.size());
    for (const bool flipped : {false, true}) {
        TBytes stream = sample;
        if (flipped)
            stream[sample.size() - 3] ^= 0x10;
        stream.resize(stream.size() + 700, 0x5A);
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
            SCOPED_TRACE(std::to_string(piece) + (flipped ? " flipped" : ""));
            const auto reader = StreamReaderFor(stream);
            ASSERT_NE(reader, nullptr);
            for (std::size_t at = 0; at < stream.size(); at += piece)
                reader->Feed(std::span(stream).subspan(at, std::min(piece, stream.size() - at)));
            const TFormatEnd end = reader->Finish(size);
            EXPECT_EQ(end.Verdict, flipped ? fvBroken : fvEnds);
            EXPECT_EQ(end.Break, flipped ? bkCheckValue : bkNone);
            if (!flipped) {
                EXPECT_EQ(end.End, size);
            }
        }
    }
}

// The file and the stream decode within the same memory limit: an xz file whose dictionary needs
// more (384 MiB) is left unjudged by both, the stream keeping its whole last block, rather than
// the decoder taking all that the header asks for. One within the limit decodes to its end.
TEST(XzDecoding, StreamNeedingMoreMemoryThanTheLimit_IsLeftUnjudged_AsFileAndAsStream) {
    if (!XzDecoding())
        GTEST_SKIP() << "this build decodes no xz";
    if (!OnPath("xz"))
        GTEST_SKIP() << "no xz to write the samples";
    struct TRow {
        const char* Dictionary;
        TDecodeVerdict File;
        TFormatVerdict Stream;
    };
    for (const TRow& row : {TRow{"8MiB", dvWhole, fvEnds}, TRow{"384MiB", dvUnjudged, fvOther}}) {
        SCOPED_TRACE(row.Dictionary);
        const TTempFolder folder;
        WriteBytes(folder.Path("data"), SampleBytes(5000));
        ASSERT_EQ(RunProgram({"xz", "-T1", "--lzma2=dict=" + std::string(row.Dictionary),
                              folder.Path("data")}),
                  0);
        TBytes stream = ReadBytes(folder.Path("data.xz"));
        const auto size = static_cast<std::int64_t>(stream.size());
        TMemoryOutput file(stream);

        EXPECT_EQ(DecodeXz(file, size, std::numeric_limits<std::int64_t>::max()), row.File);
        stream.resize(stream.size() + 700, 0x5A);
        const auto reader = StreamReaderFor(stream);
        ASSERT_NE(reader, nullptr);
        reader->Feed(stream);
        EXPECT_EQ(reader->Finish(size).Verdict, row.Stream);
    }
}

} // namespace
} // namespace cofferly::test
