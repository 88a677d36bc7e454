#include "checks/streams/StreamReader.h"

#include "SampleFixtures.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace cofferly::test
