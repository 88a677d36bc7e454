// The format check's tables for images, and the sound and video kinds that share RIFF with WebP.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

// Lock strings whose key bytes equal a sample's own last bytes where locking puts them.
constexpr std::string_view GifTrailerLock = ";;;;;;;;";
// The two bytes of the JPEG end-of-image marker, which closes a JPEG stream. A string_view made
// from a literal counts up to the first zero byte, so this one is two bytes long. The marker is
// the same in each JPEG, so the lock string is fitted to the sample instead of the sample to the
// lock string. The plain key-tail row uses it and so does the gain-map one, whose last image
// closes with the same marker.
constexpr std::string_view JpegEoiLock = "\xFF\xD9";

// A row gives the test's name, the sample, the file name it goes under, the lock string and the
// outside program it names. The places are positional, so a row that names a program has to spell
// out RightLockString before it. PNG, JPEG and GIF end in fixed bytes, so their key-tail rows
// bring a fitted lock string: AE 42 60 82 is the CRC of the empty IEND chunk, equal in each PNG.
// The WebP and BMP key-tail rows keep RightLockString. The PNG sample named image.pdf must be
// known by its content, against its extension.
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
                   "cjpeg"},
        TSampleRow{"JpegEndingInTheKeyBytes", "jpeg-key-tail", "photo.jpg", JpegEoiLock, "cjpeg"},
        TSampleRow{"JpegWithAGainMap", "jpeg-mpf", "photo.jpg", RightLockString, "cjpeg"},
        TSampleRow{"JpegWithAGainMapEndingInTheKeyBytes", "jpeg-mpf-key-tail", "photo.jpg",
                   JpegEoiLock, "cjpeg"},
        TSampleRow{"JpegProgressive", "jpeg-progressive", "photo.jpg", RightLockString, "cjpeg"},
        TSampleRow{"JpegWithRestartMarkers", "jpeg-restarts", "photo.jpg", RightLockString,
                   "cjpeg"},
        TSampleRow{"GifOfSeveralFrames", "gif", "anim.gif", RightLockString, "convert"},
        TSampleRow{"Gif87a", "gif87", "old.gif", RightLockString, "convert"},
        TSampleRow{"GifWithDataAfterTheTrailer", "gif-trailing", "anim.gif", RightLockString,
                   "convert"},
        TSampleRow{"GifWholeBlocksLong", "gif-whole-blocks", "anim.gif", RightLockString,
                   "convert"},
        TSampleRow{"GifEndingInTheKeyBytes", "gif-key-tail", "anim.gif", GifTrailerLock, "convert"},
        TSampleRow{"Wav", "wav", "sound.wav"},
        TSampleRow{"WavByFfmpegWithAnInfoList", "wav-ffmpeg", "sound.wav", RightLockString,
                   "ffmpeg"},
        TSampleRow{"WavWithAPaddedOddChunk", "wav-padded", "sound.wav"},
        TSampleRow{"WavWithDataAfterItsEnd", "wav-trailing", "sound.wav"},
        TSampleRow{"WavWholeBlocksLong", "wav-whole-blocks", "sound.wav"},
        TSampleRow{"WavEndingInTheKeyBytes", "wav-key-tail", "sound.wav"},
        TSampleRow{"Avi", "avi", "film.avi", RightLockString, "ffmpeg"},
        TSampleRow{"AviInSeveralRiffs", "avi-riffs", "film.avi"},
        TSampleRow{"AviWithDataAfterItsEnd", "avi-trailing", "film.avi", RightLockString, "ffmpeg"},
        TSampleRow{"AviWholeBlocksLong", "avi-whole-blocks", "film.avi"},
        TSampleRow{"AviEndingInTheKeyBytes", "avi-key-tail", "film.avi"},
        TSampleRow{"WebPLossless", "webp-lossless", "image.webp", RightLockString, "convert"},
        TSampleRow{"WebPWithDataAfterItsEnd", "webp-trailing", "image.webp", RightLockString,
                   "convert"},
        TSampleRow{"WebPWholeBlocksLong", "webp-whole-blocks", "image.webp", RightLockString,
                   "convert"},
        TSampleRow{"WebPEndingInTheKeyBytes", "webp-key-tail", "image.webp", RightLockString,
                   "convert"},
        TSampleRow{"TiffOfSeveralPages", "tiff", "scan.tif", RightLockString, "convert"},
        TSampleRow{"TiffBigEndian", "tiff-big-endian", "scan.tiff", RightLockString, "convert"},
        TSampleRow{"TiffWithDataAfterWhatItReferences", "tiff-trailing", "scan.tif",
                   RightLockString, "convert"},
        TSampleRow{"TiffEndingInItsPixels", "tiff-pixels-last", "scan.tif"},
        TSampleRow{"TiffWholeBlocksLong", "tiff-whole-blocks", "scan.tif"},
        TSampleRow{"TiffEndingInTheKeyBytes", "tiff-key-tail", "scan.tif"},
        TSampleRow{"Bmp", "bmp", "picture.bmp", RightLockString, "convert"},
        TSampleRow{"BmpVersion3", "bmp3", "picture.bmp", RightLockString, "convert"},
        TSampleRow{"BmpWithPaddedRows", "bmp-padded-rows", "picture.dib", RightLockString,
                   "convert"},
        TSampleRow{"BmpWithDataAfterItsEnd", "bmp-trailing", "picture.bmp", RightLockString,
                   "convert"},
        TSampleRow{"BmpWholeBlocksLong", "bmp-whole-blocks", "picture.bmp", RightLockString,
                   "convert"},
        TSampleRow{"BmpEndingInTheKeyBytes", "bmp-key-tail", "picture.bmp", RightLockString,
                   "convert"}),
    RowName);

// RightLockString stands in these rows as well: a row holds no wrong lock string, so the wrong
// ones come from the test and not from this table. The names are the kinds' own spellings, such as
// PNG, unlike the descriptive names in the other tables. GIF, WAV, AVI and WebP have no row here;
// the typo table below is what holds them to a share of wrong lock strings found. A kind added
// here has to catch near misses of the right lock string too, not just strings far from it.
INSTANTIATE_TEST_SUITE_P(
    Images, FormatWrongLockString,
    ::testing::Values(TSampleRow{"PNG", "png", "image.png"},
                      TSampleRow{"JPEG", "jpeg", "photo.jpg", RightLockString, "cjpeg"},
                      TSampleRow{"TIFF", "tiff", "scan.tif", RightLockString, "convert"},
                      TSampleRow{"BMP", "bmp3", "picture.bmp", RightLockString, "convert"}),
    RowName);

// After name and sample come the count of bytes behind the kind's own end, the distance from the
// file's end of a byte to change, the verdict, the program and the sort of break. Distance 1 is
// the last byte and 0 changes nothing. In the PNG rows, 1 hits the CRC of IEND, while 20 lies
// beyond the 12 bytes of IEND and the 4-byte CRC before it, so in bytes which that CRC covers.
// Both are bkCheckValue; a size or field that contradicts the structure is bkOnePlace. A nullptr
// fills the program's place where a break follows it.
INSTANTIATE_TEST_SUITE_P(
    Images, FormatReader,
    ::testing::Values(
        TReaderRow{"Png", "png"}, TReaderRow{"PngWithDataAfterIend", "png-trailing", 9},
        TReaderRow{"PngWithABadCrc", "png", 0, 1, fvBroken, nullptr, bkCheckValue},
        TReaderRow{"PngWithABadChunk", "png", 0, 20, fvBroken, nullptr, bkCheckValue},
        TReaderRow{"Jpeg", "jpeg", 0, 0, fvEnds, "cjpeg"},
        TReaderRow{"JpegWithDataAfterEoi", "jpeg-trailing", 9, 0, fvEnds, "cjpeg"},
        TReaderRow{"JpegWithAGainMap", "jpeg-mpf", 0, 0, fvEnds, "cjpeg"},
        TReaderRow{"JpegWithAGainMapAndDataAfterIt", "jpeg-mpf-trailing", 9, 0, fvEnds, "cjpeg"},
        TReaderRow{"JpegProgressive", "jpeg-progressive", 0, 0, fvEnds, "cjpeg"},
        TReaderRow{"JpegWithRestartMarkers", "jpeg-restarts", 0, 0, fvEnds, "cjpeg"},
        TReaderRow{"Gif", "gif", 0, 0, fvEnds, "convert"},
        TReaderRow{"GifWithDataAfterTheTrailer", "gif-trailing", 9, 0, fvEnds, "convert"},
        TReaderRow{"Wav", "wav"}, TReaderRow{"WavWithAPaddedOddChunk", "wav-padded"},
        TReaderRow{"WavWithDataAfterItsEnd", "wav-trailing", 9},
        TReaderRow{"WavWithABadBlockAlign", "wav", 0, 8020, fvBroken, nullptr, bkOnePlace},
        TReaderRow{"WavWithABadListSize", "wav-padded", 0, 34, fvBroken, nullptr, bkOnePlace},
        TReaderRow{"AviInSeveralRiffs", "avi-riffs"},
        TReaderRow{"AviWithABadListSizeInItsLastRiff", "avi-riffs", 0, 340, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"WebPWithAChunkPastItsEnd", "webp-key-tail", 0, 12, fvBroken, "convert",
                   bkOnePlace},
        TReaderRow{"WebP", "webp", 0, 0, fvEnds, "convert"},
        TReaderRow{"TiffEndingInItsPixels", "tiff-pixels-last"},
        // An entry of an unknown type is a flaw libtiff passes over.
        TReaderRow{"TiffWithAnUnknownType", "tiff-pixels-last", 0, 237},
        TReaderRow{"Bmp", "bmp3", 0, 0, fvEnds, "convert"},
        TReaderRow{"BmpWithDataAfterItsEnd", "bmp-trailing", 9, 0, fvEnds, "convert"},
        TReaderRow{"BmpWithNoPlanes", "bmp3", 0, 1948, fvBroken, "convert", bkOnePlace}),
    RowName);

// Each row tries 40 typos and gives the least share of them that must be found, so the number is a
// floor and not the measured value. For 40 typos, 1.0 asks for all 40, 0.85 for 34, 0.4 for 16 and
// 0.35 for 14. PNG can be held to 1.0 because each of its chunks carries a CRC. BMP keeps no check
// value at all, so just its header and sizes can give a typo away. A reader made more lenient
// lowers what is found, and its floor here then has to be weighed again.
INSTANTIATE_TEST_SUITE_P(
    Images, FormatTypo,
    // A bad spot in a JPEG scan, an odd GIF frame and a BMP's image size are no longer taken
    // alone for a wrong lock string, as their kinds' tools pass over them, nor is a TIFF entry of
    // an unknown type: that costs the JPEG sample 4 typos of 40, the GIF 2, the BMP 12 and the
    // TIFF 3.
    ::testing::Values(TTypoRow{"Png", "png", "image.png", 40, 1.0},
                      TTypoRow{"Jpeg", "jpeg", "photo.jpg", 40, 0.85, "cjpeg"},
                      TTypoRow{"JpegProgressive", "jpeg-progressive", "photo.jpg", 40, 0.9,
                               "cjpeg"},
                      TTypoRow{"Gif", "gif", "anim.gif", 40, 0.9, "convert"},
                      TTypoRow{"Wav", "wav", "sound.wav", 40, 0.75},
                      TTypoRow{"Avi", "avi", "film.avi", 40, 0.8, "ffmpeg"},
                      TTypoRow{"WebP", "webp", "image.webp", 40, 0.4, "convert"},
                      TTypoRow{"Tiff", "tiff", "scan.tif", 40, 0.45, "convert"},
                      TTypoRow{"Bmp", "bmp3", "picture.bmp", 40, 0.35, "convert"}),
    RowName);

// The fill after a file's last bytes is no sign of a wrong lock string: a file damaged before it
// was locked comes back whole, with the whole last block, as a kind no reader knows does.
INSTANTIATE_TEST_SUITE_P(
    Images, FormatUnsettledEnd,
    ::testing::Values(TUnsettledRow{"JpegWithoutEoi", "jpeg", 2, "cjpeg"},
                      TUnsettledRow{"JpegInItsScan", "jpeg", 300, "cjpeg"},
                      TUnsettledRow{"JpegWithRestartsInItsScan", "jpeg-restarts", 300, "cjpeg"},
                      TUnsettledRow{"GifWithoutItsTrailer", "gif", 1, "convert"},
                      TUnsettledRow{"GifInItsCodes", "gif", 500, "convert"},
                      TUnsettledRow{"WavInItsSamples", "wav", 1000},
                      TUnsettledRow{"WavInItsLastChunk", "wav-padded", 20},
                      TUnsettledRow{"AviInItsLastRiff", "avi-riffs", 50},
                      TUnsettledRow{"TiffInItsPixels", "tiff-pixels-last", 20},
                      TUnsettledRow{"BmpInItsPixels", "bmp3", 100, "convert"}),
    RowName);

} // namespace
} // namespace cofferly::test
