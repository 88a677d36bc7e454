// The format check's tables for compressed files.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

const auto Name = [](const auto& info) { return std::string(info.param.Name); };

INSTANTIATE_TEST_SUITE_P(
    Compressed, FormatUnlock,
    ::testing::Values(TSampleRow{"Gzip", "gzip", "text.gz", RightLockString, "gzip"},
                      TSampleRow{"GzipOfSeveralMembers", "gzip-members", "text.tgz",
                                 RightLockString, "gzip"},
                      TSampleRow{"GzipWithZerosAfterItsEnd", "gzip-trailing", "text.gz"},
                      TSampleRow{"GzipWholeBlocksLong", "gzip-whole-blocks", "text.gz"}),
    Name);

INSTANTIATE_TEST_SUITE_P(Compressed, FormatWrongLockString,
                         ::testing::Values(TSampleRow{"gzip", "gzip-members", "text.gz",
                                                      RightLockString, "gzip"}),
                         Name);

INSTANTIATE_TEST_SUITE_P(
    Compressed, FormatReader,
    ::testing::Values(
        TReaderRow{"GzipOfSeveralMembers", "gzip-members", 0, 0, fvEnds, "gzip"},
        TReaderRow{"GzipWithZerosAfterItsEnd", "gzip-trailing", 12},
        TReaderRow{"GzipWithABadLastMemberCrc", "gzip-members", 0, 6, fvBroken, "gzip"},
        TReaderRow{"GzipWithABadLastMemberSize", "gzip-members", 0, 2, fvBroken, "gzip"}),
    Name);

INSTANTIATE_TEST_SUITE_P(Compressed, FormatTypo,
                         ::testing::Values(TTypoRow{"Gzip", "gzip", "text.gz", 40, 1.0, "gzip"}),
                         Name);

} // namespace
} // namespace cofferly::test
