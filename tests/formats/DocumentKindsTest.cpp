// The format check's tables for documents.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

const auto Name = [](const auto& info) { return std::string(info.param.Name); };

INSTANTIATE_TEST_SUITE_P(
    Documents, FormatUnlock,
    ::testing::Values(TSampleRow{"Pdf", "pdf", "paper.pdf"},
                      TSampleRow{"PdfWithJunkAfterEof", "pdf-trailing", "paper.pdf"},
                      TSampleRow{"PdfWholeBlocksLong", "pdf-whole-blocks", "paper.pdf"},
                      TSampleRow{"PdfEndingInTheKeyBytes", "pdf-key-tail", "paper.pdf", "%%EOF"}),
    Name);

INSTANTIATE_TEST_SUITE_P(Documents, FormatReader,
                         ::testing::Values(TReaderRow{"Pdf", "pdf"},
                                           TReaderRow{"PdfWithJunkAfterEof", "pdf-trailing", 32}),
                         Name);

INSTANTIATE_TEST_SUITE_P(Documents, FormatTypo,
                         ::testing::Values(TTypoRow{"Pdf", "pdf", "paper.pdf", 40, 0.0}), Name);

} // namespace
} // namespace cofferly::test
