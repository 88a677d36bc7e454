// The format check's tables for fonts beside TrueType and OpenType (collections, Type 1 fonts in
// segments, WOFF, WOFF2, embedded OpenType), and for Windows icons and cursors and Apple icons.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Fonts, FormatUnlock,
    ::testing::Values(TSampleRow{"TrueTypeCollection", "ttc", "fonts.ttc"},
                      TSampleRow{"Pfb", "pfb", "font.pfb", RightLockString, "t1asm"},
                      TSampleRow{"PfbWithDataAfterItsEnd", "pfb-trailing", "font.pfb",
                                 RightLockString, "t1asm"},
                      TSampleRow{"Woff", "woff", "font.woff"},
                      TSampleRow{"WoffWithDataAfterItsEnd", "woff-trailing", "font.woff"},
                      TSampleRow{"Woff2", "woff2", "font.woff2"},
                      TSampleRow{"EmbeddedOpenType", "eot", "font.eot"},
                      TSampleRow{"EmbeddedOpenTypeVersion1", "eot-version1", "font.eot"},
                      TSampleRow{"Icon", "ico", "app.ico", RightLockString, "icotool"},
                      TSampleRow{"IconWithDataAfterItsEnd", "ico-trailing", "app.ico",
                                 RightLockString, "icotool"},
                      TSampleRow{"Cursor", "cur", "pointer.cur", RightLockString, "icotool"},
                      TSampleRow{"AppleIcon", "icns", "app.icns"},
                      TSampleRow{"AppleIconWithDataAfterItsEnd", "icns-trailing", "app.icns"}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Fonts, FormatReader,
    ::testing::Values(
        TReaderRow{"TrueTypeCollection", "ttc"},
        // One table's checksum off (the shared glyf table's, 1000 bytes in) is a flaw font tools
        // pass over; the second font's directory outside the collection (its offset's high byte,
        // 16 bytes in) is a broken structure.
        TReaderRow{"TrueTypeCollectionWithOneTableFlawed", "ttc", 0, 3268 - 1000},
        TReaderRow{"TrueTypeCollectionWithAFontOffsetOutside", "ttc", 0, 3268 - 16, fvBroken,
                   nullptr, bkOnePlace},
        TReaderRow{"Pfb", "pfb", 0, 0, fvEnds, "t1asm"},
        TReaderRow{"PfbWithDataAfterItsEnd", "pfb-trailing", 13, 0, fvEnds, "t1asm"},
        // A control character in the text (its last line end) is one flaw; the last segment's
        // type (3473 bytes in) made 0, or the eexec data garbled (566), is broken.
        TReaderRow{"PfbWithAControlCharacterInItsText", "pfb", 0, 3, fvEnds, "t1asm"},
        TReaderRow{"PfbWithABadSegmentType", "pfb", 0, 4000 - 3473, fvBroken, "t1asm", bkOnePlace},
        TReaderRow{"PfbWithGarbledEexecData", "pfb", 0, 4000 - 566, fvBroken, "t1asm", bkOnePlace},
        TReaderRow{"Woff", "woff"}, TReaderRow{"WoffWithDataAfterItsEnd", "woff-trailing", 13},
        // The head table (stored, 244 bytes in) with one byte off is one flawed checksum; the
        // glyf table's compressed data (740 on) garbled does not inflate to its checksum.
        TReaderRow{"WoffWithOneStoredTableFlawed", "woff", 0, 1644 - 270},
        TReaderRow{"WoffWithGarbledCompressedData", "woff", 0, 1644 - 1000, fvBroken, nullptr,
                   bkCheckValue},
        TReaderRow{"WoffWithAReservedFieldSet", "woff", 0, 1644 - 15, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"Woff2", "woff2"},
        TReaderRow{"Woff2WithAReservedFieldSet", "woff2", 0, 836 - 15, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"Woff2WithItsStreamPastItsLength", "woff2", 0, 836 - 22, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"EmbeddedOpenType", "eot"},
        TReaderRow{"EmbeddedOpenTypeVersion1", "eot-version1"},
        // The font inside starts 176 bytes in: one table flawed is passed over, its first table's
        // offset (20 bytes into it) outside is broken.
        TReaderRow{"EmbeddedOpenTypeWithOneTableFlawed", "eot", 0, 200},
        TReaderRow{"EmbeddedOpenTypeWithATableOffsetOutside", "eot", 0, 3104 - 196, fvBroken,
                   nullptr, bkOnePlace},
        TReaderRow{"Icon", "ico", 0, 0, fvEnds, "icotool"},
        TReaderRow{"IconWithDataAfterItsEnd", "ico-trailing", 13, 0, fvEnds, "icotool"},
        // The last image is a PNG image: its last byte is IEND's CRC. The first is a bitmap whose
        // info header's size is 54 bytes in.
        TReaderRow{"IconWithABadPngCrc", "ico", 0, 1, fvBroken, "icotool", bkCheckValue},
        TReaderRow{"IconWithABadBitmapHeader", "ico", 0, 17747 - 54, fvBroken, "icotool",
                   bkOnePlace},
        TReaderRow{"Cursor", "cur", 0, 0, fvEnds, "icotool"},
        // An Apple icon's last element is a PNG image; its version element's length is 38 bytes
        // in.
        TReaderRow{"AppleIcon", "icns"},
        TReaderRow{"AppleIconWithDataAfterItsEnd", "icns-trailing", 13},
        TReaderRow{"AppleIconWithABadPngCrc", "icns", 0, 1, fvBroken, nullptr, bkCheckValue},
        TReaderRow{"AppleIconWithAnElementLengthOff", "icns", 0, 16066 - 38, fvBroken, nullptr,
                   bkOnePlace}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Fonts, FormatTypo,
    // WOFF2's Brotli stream is not decoded, so only the typos that reach its directories or its
    // header's lengths are caught.
    ::testing::Values(TTypoRow{"TrueTypeCollection", "ttc", "fonts.ttc", 40, 1.0},
                      TTypoRow{"Pfb", "pfb", "font.pfb", 40, 0.95, "t1asm"},
                      TTypoRow{"Woff", "woff", "font.woff", 40, 1.0},
                      TTypoRow{"Woff2", "woff2", "font.woff2", 40, 0.5},
                      TTypoRow{"EmbeddedOpenType", "eot", "font.eot", 40, 0.95},
                      TTypoRow{"Icon", "ico", "app.ico", 40, 0.95, "icotool"},
                      TTypoRow{"Cursor", "cur", "pointer.cur", 40, 0.95, "icotool"},
                      TTypoRow{"AppleIcon", "icns", "app.icns", 40, 0.95}),
    RowName);

// A font cut short before it was locked comes back whole, with the whole last block.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FormatUnsettledEnd,
    ::testing::Values(TUnsettledRow{"PfbWithoutItsEndMarker", "pfb", 2, "t1asm"},
                      TUnsettledRow{"PfbInItsLastSegment", "pfb", 100, "t1asm"}),
    RowName);

} // namespace
} // namespace cofferly::test
