// The format check's tables for images.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

const auto Name = [](const auto& info) { return std::string(info.param.Name); };

INSTANTIATE_TEST_SUITE_P(
    Images, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Png", "png", "image.png"},
        TSampleRow{"PngWithDataAfterIend", "png-trailing", "image.png"},
        TSampleRow{"PngWholeBlocksLong", "png-whole-blocks", "image.png"},
        TSampleRow{"PngEndingInTheKeyBytes", "png-key-tail", "image.png", "\xAE\x42\x60\x82"},
        TSampleRow{"PngUnderAnotherNameByItsContent", "png", "image.pdf"},
        TSampleRow{"Jpeg", "jpeg", "photo.jpg", RightLockString, "cjpeg"},
        TSampleRow{"JpegWithDataAfterEoi", "jpeg-trailing", "photo.jpeg", RightLockString, "cjpeg"},
        TSampleRow{"JpegWholeBlocksLong", "jpeg-whole-blocks", "photo.jpg", RightLockString,
                   "cjpeg"}),
    Name);

INSTANTIATE_TEST_SUITE_P(Images, FormatWrongLockString,
                         ::testing::Values(TSampleRow{"PNG", "png", "image.png"}), Name);

INSTANTIATE_TEST_SUITE_P(Images, FormatReader,
                         ::testing::Values(TReaderRow{"Png", "png"},
                                           TReaderRow{"PngWithDataAfterIend", "png-trailing", 9},
                                           TReaderRow{"PngWithABadCrc", "png", 0, 1, fvBroken},
                                           TReaderRow{"PngWithABadChunk", "png", 0, 20, fvBroken},
                                           TReaderRow{"Jpeg", "jpeg", 0, 0, fvEnds, "cjpeg"},
                                           TReaderRow{"JpegWithDataAfterEoi", "jpeg-trailing", 9, 0,
                                                      fvEnds, "cjpeg"}),
                         Name);

INSTANTIATE_TEST_SUITE_P(Images, FormatTypo,
                         ::testing::Values(TTypoRow{"Png", "png", "image.png", 40, 1.0},
                                           TTypoRow{"Jpeg", "jpeg", "photo.jpg", 40, 0.0, "cjpeg"}),
                         Name);

} // namespace
} // namespace cofferly::test
