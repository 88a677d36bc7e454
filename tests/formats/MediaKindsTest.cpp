// The format check's tables for audio and video files.

#include "SampleFixtures.h"
#include "checks/formats/BitCrc.h"

#include <string_view>

namespace cofferly::test {
namespace {

// A plain pointer, since the same place in a reader row also takes nullptr where no program is
// named. Rows such as Mp3OfCrcProtectedFrames and FlacWrittenByHand leave it out.
constexpr const char* Ffmpeg = "ffmpeg";

// The key-tail rows keep RightLockString, so here the sample is what ends in the key bytes.
// Several kinds reach whole blocks with their own filler: tag padding in MP3, a padding block in
// FLAC, a Void element in Matroska. MP3 without a tag has no signature beyond its frame headers,
// so that row relies on the name tone.mp3. The names m4v, oga and mka bring in further extensions
// of the same containers, and the QuickTime row a file whose first box is not the one that names
// its type.
INSTANTIATE_TEST_SUITE_P(
    Media, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Mp4", "mp4", "clip.mp4", RightLockString, Ffmpeg},
        TSampleRow{"Mp4WithItsMovieFirst", "mp4-faststart", "clip.mp4", RightLockString, Ffmpeg},
        TSampleRow{"Mp4WithDataAfterItsEnd", "mp4-trailing", "clip.mp4", RightLockString, Ffmpeg},
        TSampleRow{"Mp4WholeBlocksLong", "mp4-whole-blocks", "clip.m4v", RightLockString, Ffmpeg},
        TSampleRow{"Mp4EndingInTheKeyBytes", "mp4-key-tail", "clip.mp4", RightLockString, Ffmpeg},
        TSampleRow{"Mp4OfFragments", "mp4-fragmented", "clip.mp4", RightLockString, Ffmpeg},
        TSampleRow{"M4a", "m4a", "tone.m4a", RightLockString, Ffmpeg},
        TSampleRow{"QuickTimeStartingWithAFreeBox", "mov-free-first", "clip.mov", RightLockString,
                   Ffmpeg},
        TSampleRow{"Mp3", "mp3", "tone.mp3", RightLockString, Ffmpeg},
        TSampleRow{"Mp3WithDataAfterItsTags", "mp3-trailing", "tone.mp3", RightLockString, Ffmpeg},
        TSampleRow{"Mp3WithTagPaddingToWholeBlocks", "mp3-whole-blocks", "tone.mp3",
                   RightLockString, Ffmpeg},
        TSampleRow{"Mp3EndingInTheKeyBytes", "mp3-key-tail", "tone.mp3", RightLockString, Ffmpeg},
        TSampleRow{"Mp3OfCrcProtectedFrames", "mp3-protected", "tone.mp3"},
        TSampleRow{"Mp3WithoutATagByItsName", "mp3-without-tag", "tone.mp3"},
        TSampleRow{"OggVorbis", "ogg", "tone.ogg", RightLockString, Ffmpeg},
        TSampleRow{"OggOfChainedStreams", "ogg-chained", "tone.oga", RightLockString, Ffmpeg},
        TSampleRow{"OggWithDataAfterItsEnd", "ogg-trailing", "tone.ogg", RightLockString, Ffmpeg},
        TSampleRow{"Opus", "opus", "tone.opus", RightLockString, Ffmpeg},
        TSampleRow{"OpusWholeBlocksLong", "opus-whole-blocks", "tone.opus", RightLockString,
                   Ffmpeg},
        TSampleRow{"OpusEndingInTheKeyBytes", "opus-key-tail", "tone.opus", RightLockString,
                   Ffmpeg},
        TSampleRow{"Flac", "flac", "tone.flac", RightLockString, Ffmpeg},
        TSampleRow{"FlacWithDataAfterItsEnd", "flac-trailing", "tone.flac", RightLockString,
                   Ffmpeg},
        TSampleRow{"FlacWithPaddingToWholeBlocks", "flac-whole-blocks", "tone.flac",
                   RightLockString, Ffmpeg},
        TSampleRow{"FlacEndingInTheKeyBytes", "flac-key-tail", "tone.flac"},
        TSampleRow{"Matroska", "mkv", "clip.mkv", RightLockString, Ffmpeg},
        TSampleRow{"MatroskaWithDataAfterItsEnd", "mkv-trailing", "clip.mkv", RightLockString,
                   Ffmpeg},
        TSampleRow{"MatroskaWithAVoidToWholeBlocks", "mkv-whole-blocks", "clip.mka",
                   RightLockString, Ffmpeg},
        TSampleRow{"MatroskaEndingInTheKeyBytes", "mkv-key-tail", "clip.mkv", RightLockString,
                   Ffmpeg},
        TSampleRow{"WebM", "webm", "clip.webm", RightLockString, Ffmpeg}),
    RowName);

// M4A, Opus and WebM have no row of their own: they are MP4, Ogg and Matroska containers, and
// those three are here.
INSTANTIATE_TEST_SUITE_P(
    Media, FormatWrongLockString,
    ::testing::Values(TSampleRow{"MP4", "mp4", "clip.mp4", RightLockString, Ffmpeg},
                      TSampleRow{"MP3", "mp3", "tone.mp3", RightLockString, Ffmpeg},
                      TSampleRow{"Ogg", "ogg", "tone.ogg", RightLockString, Ffmpeg},
                      TSampleRow{"FLAC", "flac", "tone.flac", RightLockString, Ffmpeg},
                      TSampleRow{"Matroska", "mkv", "clip.mkv", RightLockString, Ffmpeg}),
    RowName);

// Two broken rows have distance 0 because the sample itself already holds the change: the MP4
// chunk offset and the MP3 frame header. In the others the distance picks the byte. The last byte
// of the Ogg file lies in its last page, whose CRC covers the whole page; the last byte of the
// FLAC file belongs to the CRC-16 that closes its last frame, and 5000 bytes back lies an earlier
// frame. MP4 keeps no checksum over its boxes, so its flaw counts as bkOnePlace.
INSTANTIATE_TEST_SUITE_P(
    Media, FormatReader,
    ::testing::Values(
        TReaderRow{"Mp4", "mp4", 0, 0, fvEnds, Ffmpeg},
        TReaderRow{"Mp4WithDataAfterItsEnd", "mp4-trailing", 9, 0, fvEnds, Ffmpeg},
        TReaderRow{"Mp4OfFragments", "mp4-fragmented", 0, 0, fvEnds, Ffmpeg},
        TReaderRow{"Mp4WithAChunkOffsetOutsideItsMediaData", "mp4-chunk-offset-changed", 0, 0,
                   fvBroken, Ffmpeg, bkOnePlace},
        TReaderRow{"Mp3", "mp3", 0, 0, fvEnds, Ffmpeg},
        TReaderRow{"Mp3WithDataAfterItsTags", "mp3-trailing", 9, 0, fvEnds, Ffmpeg},
        TReaderRow{"Mp3WithAFrameHeaderChanged", "mp3-header-changed", 0, 0, fvBroken, Ffmpeg,
                   bkCheckValue},
        TReaderRow{"Mp3OfCrcProtectedFrames", "mp3-protected"},
        // 1030 bytes from the end: side information that the CRC-16 of the 8th of 12 frames
        // covers.
        TReaderRow{"Mp3WithABadFrameCrc", "mp3-protected", 0, 1030, fvBroken, nullptr,
                   bkCheckValue},
        TReaderRow{"OggOfChainedStreams", "ogg-chained", 0, 0, fvEnds, Ffmpeg},
        TReaderRow{"OggWithDataAfterItsEnd", "ogg-trailing", 9, 0, fvEnds, Ffmpeg},
        TReaderRow{"OggWithABadPageCrc", "ogg", 0, 1, fvBroken, Ffmpeg, bkCheckValue},
        TReaderRow{"Flac", "flac", 0, 0, fvEnds, Ffmpeg},
        TReaderRow{"FlacWrittenByHand", "flac-hand-built"},
        TReaderRow{"FlacWithDataAfterItsEnd", "flac-trailing", 9, 0, fvEnds, Ffmpeg},
        TReaderRow{"FlacWithABadLastFrameCrc", "flac", 0, 1, fvBroken, Ffmpeg, bkCheckValue},
        TReaderRow{"FlacWithABadFrameInTheMiddle", "flac", 0, 5000, fvBroken, Ffmpeg, bkCheckValue},
        TReaderRow{"Matroska", "mkv", 0, 0, fvEnds, Ffmpeg},
        TReaderRow{"MatroskaWithDataAfterItsEnd", "mkv-trailing", 9, 0, fvEnds, Ffmpeg},
        TReaderRow{"MatroskaWithABadCrcElement", "mkv", 0, 1, fvBroken, Ffmpeg, bkCheckValue},
        TReaderRow{"WebM", "webm", 0, 0, fvEnds, Ffmpeg}),
    RowName);

// Ogg and FLAC must find all 40 typos, as Ogg keeps a CRC for each page and FLAC one for each
// frame. The floor of 0.95 asks for 38 of 40, which leaves the other kinds two misses.
INSTANTIATE_TEST_SUITE_P(
    Media, FormatTypo,
    ::testing::Values(TTypoRow{"Mp4", "mp4", "clip.mp4", 40, 0.95, Ffmpeg},
                      TTypoRow{"Mp4OfFragments", "mp4-fragmented", "clip.mp4", 40, 0.95, Ffmpeg},
                      TTypoRow{"Mp3", "mp3", "tone.mp3", 40, 0.95, Ffmpeg},
                      TTypoRow{"Ogg", "ogg", "tone.ogg", 40, 1.0, Ffmpeg},
                      TTypoRow{"Flac", "flac", "tone.flac", 40, 1.0, Ffmpeg},
                      TTypoRow{"Matroska", "mkv", "clip.mkv", 40, 0.95, Ffmpeg},
                      TTypoRow{"WebM", "webm", "clip.webm", 40, 0.95, Ffmpeg}),
    RowName);

// Files whose structure holds but cannot settle where they end are kept whole: an MP3 file with
// junk between two frames, a FLAC stream whose total samples are not known.
INSTANTIATE_TEST_SUITE_P(
    Media, FormatUnsettledEnd,
    ::testing::Values(TUnsettledRow{"Mp3WithJunkBetweenTwoFrames", "mp3-junk", 0, Ffmpeg},
                      TUnsettledRow{"FlacOfUnknownLength", "flac-of-unknown-length"}),
    RowName);

// The CRCs that Ogg pages, FLAC frames and headers and MPEG audio frames keep, over the usual
// nine digits.
TEST(MediaBitCrc, GivesEachCrcsKnownCheckValue) {
    // A string_view leaves out the literal's closing zero. A tenth byte would change the CRCs and
    // none of the known values would fit.
    const std::string_view digits = "123456789";
    // Views the same nine bytes as unsigned without a copy; the literal lives as long as the
    // program, so the span stays valid.
    const auto bytes =
        std::span(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size());
    // Polynomials are written without their top bit, highest power first, and bits are taken from
    // the high end of each byte with no final inversion. This is why the 32-bit row does not give
    // 0xCBF43926, the value of the reflected CRC-32 that zip and PNG use. The FLAC frame and MPEG
    // rows share width and polynomial and differ just in Start, 0 against 0xFFFF, so together they
    // show that the start value counts.
    const struct {
        const char* Name;
        int Width;
        std::uint32_t Polynomial;
        std::uint32_t Start;
        std::uint32_t Check;
    } rows[] = {
        {"Ogg page", 32, 0x04C11DB7, 0, 0x89A1897F},
        {"FLAC frame", 16, 0x8005, 0, 0xFEE8},
        {"FLAC header", 8, 0x07, 0, 0xF4},
        {"MPEG audio frame", 16, 0x8005, 0xFFFF, 0xAEE7},
    };
    // The start value goes in as the running CRC, and the result is compared as it is. EXPECT_EQ
    // lets the remaining rows run after a mismatch, and the name tells which one failed.
    for (const auto& row : rows)
        EXPECT_EQ(TBitCrc(row.Width, row.Polynomial).Update(row.Start, bytes), row.Check)
            << row.Name;
}

} // namespace
} // namespace cofferly::test
