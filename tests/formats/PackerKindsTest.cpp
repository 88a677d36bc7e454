// The format check's tables for the compressors and archivers beyond gzip, xz, zstd and bzip2.

#include "SampleFixtures.h"
#include "checks/formats/lzip/LzipReader.h"

#include <vector>

namespace cofferly::test {
namespace {

// A compress file stores neither its length nor an end mark, so its one row here is a sample that
// fills its last block; the samples whose end stays open are in the unsettled table below. The
// cpio rows cover four header formats, since each lays out its sizes and names differently.
INSTANTIATE_TEST_SUITE_P(
    Packers, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Lzip", "lzip", "text.lz", RightLockString, "lzip"},
        TSampleRow{"LzipOfSeveralMembers", "lzip-members", "text.tlz", RightLockString, "lzip"},
        TSampleRow{"LzipWithDataAfterItsEnd", "lzip-trailing", "text.lz", RightLockString, "lzip"},
        TSampleRow{"Lz4", "lz4", "text.lz4", RightLockString, "lz4"},
        TSampleRow{"Lz4OfLinkedBlocksWithChecksums", "lz4-blocks", "text.lz4", RightLockString,
                   "lz4"},
        TSampleRow{"Lz4WithSkippableFrames", "lz4-skippable", "text.lz4", RightLockString, "lz4"},
        TSampleRow{"Lz4Legacy", "lz4-legacy", "text.lz4", RightLockString, "lz4"},
        TSampleRow{"Lz4WithDataAfterItsEnd", "lz4-trailing", "text.lz4", RightLockString, "lz4"},
        TSampleRow{"CompressWholeBlocksLong", "compress", "text.Z", RightLockString, "compress"},
        TSampleRow{"Cpio", "cpio", "files.cpio", RightLockString, "cpio"},
        TSampleRow{"CpioWithChecksums", "cpio-crc", "files.cpio", RightLockString, "cpio"},
        TSampleRow{"CpioPortable", "cpio-odc", "files.cpio", RightLockString, "cpio"},
        TSampleRow{"CpioBinary", "cpio-binary", "files.cpio", RightLockString, "cpio"},
        TSampleRow{"CpioInLargeBlocks", "cpio-blocked", "files.cpio", RightLockString, "cpio"},
        TSampleRow{"CpioWithDataAfterItsEnd", "cpio-trailing", "files.cpio", RightLockString,
                   "cpio"},
        TSampleRow{"Cabinet", "cabinet", "files.cab", RightLockString, "gcab"},
        TSampleRow{"CabinetOfSeveralBlocks", "cabinet-blocks", "files.cab", RightLockString,
                   "gcab"},
        TSampleRow{"CabinetStored", "cabinet-stored", "files.cab", RightLockString, "gcab"},
        TSampleRow{"CabinetWithDataAfterItsEnd", "cabinet-trailing", "files.cab", RightLockString,
                   "gcab"}),
    RowName);

// Decoding finds a flipped byte in an lzip trailer by comparing it with the data; without a
// decoder, a flipped member size no longer counts back to the member's start.
const TBreak LzipTrailerBreak = LzipDecoding() ? bkCheckValue : bkOnePlace;

// A function and not a plain list, because one row depends on LzipDecoding(). GoogleTest calls it
// when it registers the tests, after LzipTrailerBreak has been set.
std::vector<TReaderRow> ReaderRows() {
    // An lzip member ends in 20 bytes: the data's CRC-32 (4), the data size (8) and the member
    // size (8), low byte first. Distance 3 is thus the sixth byte of the member size, where a
    // change shifts the size by at least 2 to the power of 40. Distance 130 reaches back over what
    // follows the first member into that member's own size field.
    std::vector<TReaderRow> rows{
        {"LzipOfSeveralMembers", "lzip-members", 0, 0, fvEnds, "lzip"},
        {"LzipWithDataAfterItsEnd", "lzip-trailing", 11, 0, fvEnds, "lzip"},
        {"LzipBeyondTheFirstMib", "lzip-large", 0, 0, fvEnds, "lzip"},
        {"LzipWithABadMemberSize", "lzip", 0, 3, fvBroken, "lzip", LzipTrailerBreak},
        {"LzipWithABadFirstMemberSize", "lzip-members", 0, 130, fvBroken, "lzip", LzipTrailerBreak},
    };
    // Differences such as 2059 - 6 are the sample's size less the byte's offset, so they must
    // follow if a sample changes size. Offset 6 of an LZ4 frame, after the magic and two
    // descriptor bytes, is the header checksum. With a content size, that field fills offsets 6 to
    // 13, so 1564 - 8 changes a byte the header checksum covers. Distance 9 in lz4-blocks skips
    // the 4-byte content checksum and the 4-byte end mark, and so hits the last block's checksum.
    // The blocked cpio archive has 10240 - 9728 = 512 bytes of fill after its end.
    const std::vector<TReaderRow> others{
        {"Lz4OfSeveralFrames", "lz4-frames", 0, 0, fvEnds, "lz4"},
        {"Lz4WithSkippableFrames", "lz4-skippable", 0, 0, fvEnds, "lz4"},
        {"Lz4WithContentSize", "lz4-sized", 0, 0, fvEnds, "lz4"},
        {"Lz4OfLinkedBlocksWithChecksums", "lz4-blocks", 0, 0, fvEnds, "lz4"},
        {"Lz4Legacy", "lz4-legacy", 0, 0, fvEnds, "lz4"},
        {"Lz4WithDataAfterItsEnd", "lz4-trailing", 11, 0, fvEnds, "lz4"},
        {"Lz4BeyondTheFirstMib", "lz4-large", 0, 0, fvEnds, "lz4"},
        {"Lz4WithABadContentChecksum", "lz4", 0, 1, fvBroken, "lz4", bkCheckValue},
        {"Lz4WithABadBlockChecksum", "lz4-blocks", 0, 9, fvBroken, "lz4", bkCheckValue},
        {"Lz4WithABadCompressedByte", "lz4", 0, 100, fvBroken, "lz4", bkCheckValue},
        {"Lz4WithABadHeaderChecksum", "lz4", 0, 2059 - 6, fvBroken, "lz4", bkCheckValue},
        {"Lz4WithABadContentSize", "lz4-sized", 0, 1564 - 8, fvBroken, "lz4", bkCheckValue},
        {"Cpio", "cpio", 0, 0, fvEnds, "cpio"},
        {"CpioWithChecksums", "cpio-crc", 0, 0, fvEnds, "cpio"},
        {"CpioPortable", "cpio-odc", 0, 0, fvEnds, "cpio"},
        {"CpioBinary", "cpio-binary", 0, 0, fvEnds, "cpio"},
        {"CpioInLargeBlocks", "cpio-blocked", 10240 - 9728, 0, fvEnds, "cpio"},
        {"CpioWithDataAfterItsEnd", "cpio-trailing", 11, 0, fvEnds, "cpio"},
        {"CpioWithABadChecksum", "cpio-crc", 0, 9728 - 200, fvBroken, "cpio", bkCheckValue},
        {"CpioWithABadTrailerMagic", "cpio", 0, 9728 - 9506, fvBroken, "cpio", bkMagic},
        {"Cabinet", "cabinet", 0, 0, fvEnds, "gcab"},
        {"CabinetOfSeveralBlocks", "cabinet-blocks", 0, 0, fvEnds, "gcab"},
        {"CabinetWithDataAfterItsEnd", "cabinet-trailing", 11, 0, fvEnds, "gcab"},
        {"CabinetWithABadBlockChecksum", "cabinet-blocks", 0, 100, fvBroken, "gcab", bkCheckValue},
    };
    rows.insert(rows.end(), others.begin(), others.end());
    // Distance 20 is the first byte of the trailer's CRC-32. Only decoding the data can show that
    // this value is wrong, since the header and the member size still agree, so without a decoder
    // the row would not hold.
    if (LzipDecoding())
        rows.push_back({"LzipWithABadDataCrc", "lzip", 0, 20, fvBroken, "lzip", bkCheckValue});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Packers, FormatReader, ::testing::ValuesIn(ReaderRows()), RowName);

// The number is how many bytes are cut from the sample's end. Three rows cut nothing, as even a
// complete compress file cannot show where it ends; the last takes 100 bytes off the sample that
// the unlock table uses whole.
INSTANTIATE_TEST_SUITE_P(
    Packers, FormatUnsettledEnd,
    ::testing::Values(TUnsettledRow{"Compress", "compress-text", 0, "compress"},
                      TUnsettledRow{"CompressWithClearedTables", "compress-cleared", 0, "compress"},
                      TUnsettledRow{"CompressBeyondTheFirstMib", "compress-large", 0, "compress"},
                      TUnsettledRow{"CompressCutShort", "compress", 100, "compress"}),
    RowName);

// Measured: every kind here 1.0, but the cabinet 0.975 (its file entries' dates and names lie
// outside the data blocks' checksums). Without a decoder, lzip's header and member sizes alone
// judge: 14 bytes of a member, a share of about a third of the byte positions of 40.
INSTANTIATE_TEST_SUITE_P(
    Packers, FormatTypo,
    ::testing::Values(TTypoRow{"Lzip", "lzip", "text.lz", 40, LzipDecoding() ? 1.0 : 0.2, "lzip"},
                      TTypoRow{"Lz4", "lz4", "text.lz4", 40, 1.0, "lz4"},
                      TTypoRow{"Compress", "compress", "text.Z", 40, 0.95, "compress"},
                      TTypoRow{"Cpio", "cpio", "files.cpio", 40, 0.95, "cpio"},
                      TTypoRow{"CpioWithChecksums", "cpio-crc", "files.cpio", 40, 1.0, "cpio"},
                      TTypoRow{"Cabinet", "cabinet", "files.cab", 40, 0.95, "gcab"}),
    RowName);

} // namespace
} // namespace cofferly::test
