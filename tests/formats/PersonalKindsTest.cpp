// The format check's tables for the other kinds of file a person keeps: AIFF sound, DjVu pages
// and other IFF files, MIDI songs, Flash movies, KeePass databases, disk images (qcow2, VHD) and
// ISO 9660 images.

#include "SampleFixtures.h"
#include "checks/Sha256.h"

#include <string_view>

namespace cofferly::test {
namespace {

constexpr const char* Ffmpeg = "ffmpeg";

INSTANTIATE_TEST_SUITE_P(
    Personal, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Aiff", "aiff", "tone.aiff", RightLockString, Ffmpeg},
        TSampleRow{"AiffWithDataAfterItsEnd", "aiff-trailing", "tone.aif", RightLockString, Ffmpeg},
        TSampleRow{"Aifc", "aifc", "tone.aifc", RightLockString, Ffmpeg},
        TSampleRow{"DjVu", "djvu", "page.djvu"},
        TSampleRow{"DjVuOfSeveralPages", "djvu-bundled", "pages.djvu"},
        TSampleRow{"Ilbm", "iff", "picture.iff"}, TSampleRow{"Midi", "midi", "song.mid"},
        TSampleRow{"MidiWithDataAfterItsEnd", "midi-trailing", "song.mid"},
        TSampleRow{"Swf", "swf", "movie.swf"},
        TSampleRow{"SwfCompressedWithZlib", "swf-zlib", "movie.swf"},
        TSampleRow{"SwfCompressedWithZlibAndDataAfterIt", "swf-zlib-trailing", "movie.swf"},
        TSampleRow{"SwfCompressedWithLzma", "swf-lzma", "movie.swf"},
        TSampleRow{"KeePass", "keepass", "passwords.kdbx"},
        TSampleRow{"KeePassWithDataAfterItsEnd", "keepass-trailing", "passwords.kdbx"},
        TSampleRow{"KeePassOfVersion3", "keepass-v3", "passwords.kdbx"},
        TSampleRow{"Qcow2", "qcow2", "disk.qcow2"},
        TSampleRow{"Qcow2WithDataAfterItsEnd", "qcow2-trailing", "disk.qcow2"},
        TSampleRow{"Iso9660", "iso9660", "disc.iso"},
        TSampleRow{"Iso9660WithDataAfterItsEnd", "iso9660-trailing", "disc.iso"},
        TSampleRow{"Vhd", "vhd", "disk.vhd"},
        TSampleRow{"VhdWithDataAfterItsEnd", "vhd-trailing", "disk.vhd"}),
    RowName);

// The kinds whose structure catches the two near misses of the right lock string as well.
INSTANTIATE_TEST_SUITE_P(Personal, FormatWrongLockString,
                         ::testing::Values(TSampleRow{"DjVu", "djvu", "page.djvu"},
                                           TSampleRow{"MIDI", "midi", "song.mid"},
                                           TSampleRow{"VHD", "vhd", "disk.vhd"}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(
    Personal, FormatReader,
    ::testing::Values(
        TReaderRow{"Aiff", "aiff", 0, 0, fvEnds, Ffmpeg},
        TReaderRow{"AiffWithDataAfterItsEnd", "aiff-trailing", 9, 0, fvEnds, Ffmpeg},
        TReaderRow{"Aifc", "aifc", 0, 0, fvEnds, Ffmpeg}, TReaderRow{"DjVu", "djvu"},
        TReaderRow{"DjVuOfSeveralPages", "djvu-bundled"},
        TReaderRow{"DjVuWithDataAfterItsEnd", "djvu-trailing", 9},
        // The second byte of the annotation chunk's size: past the end of its FORM.
        TReaderRow{"DjVuWithAChunkSizeChanged", "djvu", 0, 30, fvBroken, nullptr, bkOnePlace},
        TReaderRow{"Ilbm", "iff"}, TReaderRow{"IlbmWithDataAfterItsEnd", "iff-trailing", 9},
        TReaderRow{"Midi", "midi"}, TReaderRow{"MidiWithDataAfterItsEnd", "midi-trailing", 9},
        TReaderRow{"MidiWithoutAFirstStatus", "midi-without-a-first-status", 0, 0, fvBroken,
                   nullptr, bkOnePlace},
        // The length of the end-of-track event, the track's last byte.
        TReaderRow{"MidiWithAMetaLengthPastItsTrack", "midi", 0, 1, fvBroken, nullptr, bkOnePlace},
        TReaderRow{"Swf", "swf"}, TReaderRow{"SwfWithDataAfterItsEnd", "swf-trailing", 9},
        // The End tag's low byte: a length that runs past the file length.
        TReaderRow{"SwfWithATagLengthPastItsEnd", "swf", 0, 2, fvBroken, nullptr, bkOnePlace},
        TReaderRow{"SwfCompressedWithZlib", "swf-zlib"},
        TReaderRow{"SwfCompressedWithZlibAndDataAfterIt", "swf-zlib-trailing", 9},
        TReaderRow{"SwfWithABadAdler32", "swf-zlib", 0, 1, fvBroken, nullptr, bkCheckValue},
        TReaderRow{"SwfCompressedWithLzma", "swf-lzma"}, TReaderRow{"KeePass", "keepass"},
        TReaderRow{"KeePassWithDataAfterItsEnd", "keepass-trailing", 9},
        // A byte of the master seed, which the header's SHA-256 covers.
        TReaderRow{"KeePassWithAHeaderByteChanged", "keepass", 0, 3270, fvBroken, nullptr,
                   bkCheckValue},
        TReaderRow{"KeePassOfVersion3", "keepass-v3"}, TReaderRow{"Qcow2", "qcow2"},
        TReaderRow{"Qcow2WithDataAfterItsEnd", "qcow2-trailing", 9},
        // The lowest byte of the L1 table's offset, in the header: off a cluster boundary.
        TReaderRow{"Qcow2WithItsL1OffsetChanged", "qcow2", 0, 6 * 65536 - 47, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"Iso9660", "iso9660"},
        TReaderRow{"Iso9660WithDataAfterItsEnd", "iso9660-trailing", 9},
        // The big-endian copy of the volume space size, in the primary descriptor at 32768.
        TReaderRow{"Iso9660WithItsVolumeSizeChanged", "iso9660", 0, 47104 - 32768 - 87, fvBroken,
                   nullptr, bkOnePlace},
        TReaderRow{"Vhd", "vhd"}, TReaderRow{"VhdWithDataAfterItsEnd", "vhd-trailing", 9},
        // A reserved byte of the footer's copy at the start, which its checksum covers.
        TReaderRow{"VhdWithAFooterByteChanged", "vhd", 0, 2100124, fvBroken, nullptr,
                   bkCheckValue}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Personal, FormatTypo,
    ::testing::Values(TTypoRow{"Aiff", "aiff", "tone.aiff", 40, 0.45, Ffmpeg},
                      TTypoRow{"DjVu", "djvu", "page.djvu", 40, 0.425},
                      TTypoRow{"Ilbm", "iff", "picture.iff", 40, 0.325},
                      TTypoRow{"Midi", "midi", "song.mid", 40, 0.4},
                      TTypoRow{"Swf", "swf", "movie.swf", 40, 0.25},
                      TTypoRow{"SwfCompressedWithZlib", "swf-zlib", "movie.swf", 40, 1.0},
                      TTypoRow{"KeePass", "keepass", "passwords.kdbx", 40, 1.0},
                      TTypoRow{"Iso9660", "iso9660", "disc.iso", 40, 0.525},
                      TTypoRow{"Qcow2", "qcow2", "disk.qcow2", 40, 0.725},
                      TTypoRow{"Vhd", "vhd", "disk.vhd", 40, 1.0}),
    RowName);

// Files whose structure holds but cannot settle where they end are kept whole: files cut short, an
// AIFF file written to a pipe, a KeePass database of version 3 encrypted with a stream cipher,
// whose payload runs to its end, and a qcow2 image whose last cluster QEMU wrote only in part.
INSTANTIATE_TEST_SUITE_P(
    Personal, FormatUnsettledEnd,
    ::testing::Values(
        TUnsettledRow{"AiffInItsSamples", "aiff", 1000, Ffmpeg},
        TUnsettledRow{"AiffWrittenToAPipe", "aiff-to-a-pipe", 0, Ffmpeg},
        TUnsettledRow{"DjVuInAChunk", "djvu", 300},
        TUnsettledRow{"MidiInItsLastTrack", "midi", 500}, TUnsettledRow{"SwfInItsTags", "swf", 500},
        TUnsettledRow{"SwfInItsZlibStream", "swf-zlib", 500},
        TUnsettledRow{"KeePassInItsBlocks", "keepass", 1000},
        TUnsettledRow{"KeePassOfVersion3EncryptedWithChaCha20", "keepass-v3-chacha20"},
        TUnsettledRow{"Qcow2WithItsLastClusterWrittenInPart", "qcow2-last-cluster-in-part"},
        TUnsettledRow{"Iso9660InItsLastFile", "iso9660", 3000},
        TUnsettledRow{"VhdInItsLastBlock", "vhd", 1000}),
    RowName);

// The digests that the standard's examples give: no bytes, one block, and a message whose
// padding takes a second block.
TEST(PersonalSha256, GivesTheStandardsDigests) {
    const struct {
        std::string_view Message;
        std::string_view Digest;
    } rows[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& row : rows) {
        const TSha256Digest digest = Sha256Of(std::span(
            reinterpret_cast<const std::uint8_t*>(row.Message.data()), row.Message.size()));
        std::string hex;
        for (const std::uint8_t byte : digest)
            hex += "0123456789abcdef"[byte >> 4] + std::string(1, "0123456789abcdef"[byte & 15]);
        EXPECT_EQ(hex, row.Digest) << row.Message;
    }
}

} // namespace
} // namespace cofferly::test
