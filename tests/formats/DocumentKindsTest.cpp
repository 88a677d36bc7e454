// The format check's tables for documents.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

// Each sample is locked under its row's lock string and unlocked with the check, and must come
// back byte for byte, so data after a format's own end has to survive while the fill goes. The
// EndingInTheKeyBytes rows carry their own lock string, which goes to the sample maker as well as
// to the job, so a cut that simply trimmed trailing key bytes would shorten the original. Fields
// are positional: a row that names a writer must spell out RightLockString before it. A writer
// that is not installed skips the row instead of failing it.
INSTANTIATE_TEST_SUITE_P(
    Documents, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Pdf", "pdf", "paper.pdf"},
        TSampleRow{"PdfWithJunkAfterEof", "pdf-trailing", "paper.pdf"},
        TSampleRow{"PdfWholeBlocksLong", "pdf-whole-blocks", "paper.pdf"},
        TSampleRow{"PdfEndingInTheKeyBytes", "pdf-key-tail", "paper.pdf", "%%EOF"},
        TSampleRow{"PdfOfPages", "pdf-pages", "paper.pdf"},
        TSampleRow{"PdfWithAnIncrementalUpdate", "pdf-updated", "paper.pdf"},
        TSampleRow{"PdfWithFlateStreams", "pdf-flate", "paper.pdf"},
        TSampleRow{"PdfWithFlateStreamsWithoutAdler32", "pdf-flate-no-adler", "paper.pdf"},
        TSampleRow{"PdfWithOneByteLineEndsInItsTable", "pdf-short-lines", "paper.pdf"},
        TSampleRow{"PdfWithOffsetsOffFromAnObjectOn", "pdf-shifted", "paper.pdf"},
        TSampleRow{"PdfWithObjectStreams", "pdf-object-streams", "paper.pdf", RightLockString,
                   "qpdf"},
        TSampleRow{"PdfLinearized", "pdf-linearized", "paper.pdf", RightLockString, "qpdf"},
        TSampleRow{"PdfInQdfForm", "pdf-qdf", "paper.pdf", RightLockString, "qpdf"},
        TSampleRow{"Sqlite", "sqlite", "data.sqlite", RightLockString, "sqlite3"},
        TSampleRow{"SqliteWithDataAfterItsPages", "sqlite-trailing", "data.db", RightLockString,
                   "sqlite3"},
        TSampleRow{"SqliteWholeBlocksLong", "sqlite-whole-blocks", "data.sqlite3", RightLockString,
                   "sqlite3"},
        TSampleRow{"SqliteInWalMode", "sqlite-wal", "data.db", RightLockString, "sqlite3"},
        TSampleRow{"SqliteWithFreePages", "sqlite-freelist", "data.db", RightLockString, "sqlite3"},
        TSampleRow{"SqliteWithOverflowPagesAndAutoVacuum", "sqlite-overflow", "data.db",
                   RightLockString, "sqlite3"},
        TSampleRow{"SqliteEndingInTheKeyBytes", "sqlite-key-tail", "data.db", "Zq", "sqlite3"},
        TSampleRow{"Ole", "ole", "letter.doc"},
        TSampleRow{"OleWithDataAfterItsSectors", "ole-trailing", "sheet.xls"},
        TSampleRow{"OleWith4096ByteSectors", "ole-4096", "setup.msi"},
        TSampleRow{"OleWholeBlocksLong", "ole-whole-blocks", "slides.ppt"},
        TSampleRow{"OleWithFreeSectorsAtItsEnd", "ole-free-sectors", "mail.msg"},
        TSampleRow{"OleEndingInTheKeyBytes", "ole-key-tail", "letter.doc", "Zq"},
        TSampleRow{"Rtf", "rtf", "letter.rtf"},
        TSampleRow{"RtfWithDataAfterItsEnd", "rtf-trailing", "letter.rtf"},
        TSampleRow{"RtfWithANulAfterItsEnd", "rtf-nul", "letter.rtf"},
        TSampleRow{"RtfWithBinaryData", "rtf-binary", "letter.rtf"},
        TSampleRow{"RtfWholeBlocksLong", "rtf-whole-blocks", "letter.rtf"},
        TSampleRow{"RtfEndingInTheKeyBytes", "rtf-key-tail", "letter.rtf", "}}x"}),
    RowName);

// Name is part of the expected result here, not just a label: both tests build the refusal's
// message from it, so the row must say OLE to match "Not a valid OLE file: the lock string may be
// wrong". Every wrong lock string must give ioNotValidFormat and leave nothing at the output path;
// only a KeepRefused that returns true leaves the file there, shorter than the locked one. Test
// names in one instantiation must be unique, so a second row named OLE would need SampleName in
// place of RowName, as the flawed JPEG rows have.
INSTANTIATE_TEST_SUITE_P(Documents, FormatWrongLockString,
                         ::testing::Values(TSampleRow{"OLE", "ole", "letter.doc"}), RowName);

// The first number is how many bytes should lie behind the reported end, compared only when the
// verdict is fvEnds. The second is a distance back from the file's end where one byte has its
// lowest bit flipped, 0 for no flip. A difference such as 9216 - 515 is the file's size less a
// position: byte 515 changes, 3 bytes into the sector after the 512-byte header. Likewise 1218 is
// 1024 + 128 + 66, the type byte of the second directory entry. A sample whose size or layout
// changes needs its distances worked out again.
INSTANTIATE_TEST_SUITE_P(
    Documents, FormatReader,
    ::testing::Values(
        // One table's checksum off is a flaw fonts carry and font tools pass over; an offset
        // outside the font (the first table's, 20 bytes in) is a broken structure.
        TReaderRow{"TrueTypeWithOneTableFlawed", "truetype", 0, 10},
        TReaderRow{"TrueTypeWithItsLastTableUnpadded", "truetype-unpadded"},
        TReaderRow{"TrueTypeWithATableOffsetOutside", "truetype", 0, 1420 - 20, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"Pdf", "pdf"}, TReaderRow{"PdfWithJunkAfterEof", "pdf-trailing", 32},
        TReaderRow{"PdfOfPages", "pdf-pages"},
        TReaderRow{"PdfWithAnIncrementalUpdate", "pdf-updated"},
        TReaderRow{"PdfWithOneByteLineEndsInItsTable", "pdf-short-lines"},
        TReaderRow{"PdfWithOneByteLineEndsAndAnEntryPointingAside", "pdf-short-lines", 0, 332,
                   fvBroken, nullptr, bkOnePlace},
        TReaderRow{"PdfWithOffsetsOffFromAnObjectOn", "pdf-shifted"},
        TReaderRow{"PdfWithAnOffAdler32InItsCrossReferenceStream", "pdf-object-streams", 0, 40,
                   fvBroken, "qpdf", bkCheckValue},
        TReaderRow{"PdfWithFlateStreams", "pdf-flate"},
        TReaderRow{"PdfWithFlateStreamsWithoutAdler32", "pdf-flate-no-adler"},
        TReaderRow{"PdfWithAnOffAdler32InAContentStream", "pdf-flate", 0, 409, fvBroken, nullptr,
                   bkCheckValue},
        // One stream whose zlib header is none is a flaw PDF readers pass over.
        TReaderRow{"PdfWithOneContentStreamNotInflating", "pdf-flate", 0, 477},
        TReaderRow{"PdfWithItsStartxrefOffsetGarbled", "pdf", 0, 7, fvBroken, nullptr, bkOnePlace},
        TReaderRow{"PdfWithItsStartxrefKeywordGarbled", "pdf", 0, 20, fvBroken, nullptr, bkMagic},
        TReaderRow{"PdfWithItsEndMarkerGarbled", "pdf", 0, 6, fvBroken, nullptr, bkMagic},
        TReaderRow{"PdfWithItsTrailerDictionaryGarbled", "pdf", 0, 46, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"PdfWithItsTrailerKeywordGarbled", "pdf", 0, 54, fvBroken, nullptr, bkMagic},
        TReaderRow{"PdfWithAnEntryPointingAside", "pdf-pages", 0, 347, fvBroken, nullptr,
                   bkOnePlace},
        TReaderRow{"PdfWithACorruptCrossReferenceStream", "pdf-object-streams", 0, 44, fvBroken,
                   "qpdf", bkOnePlace},
        TReaderRow{"PdfWithObjectStreams", "pdf-object-streams", 0, 0, fvEnds, "qpdf"},
        TReaderRow{"PdfLinearized", "pdf-linearized", 0, 0, fvEnds, "qpdf"},
        TReaderRow{"PdfInQdfForm", "pdf-qdf", 0, 0, fvEnds, "qpdf"},
        TReaderRow{"Sqlite", "sqlite", 0, 0, fvEnds, "sqlite3"},
        TReaderRow{"SqliteWithDataAfterItsPages", "sqlite-trailing", 9, 0, fvEnds, "sqlite3"},
        TReaderRow{"SqliteWithFreePages", "sqlite-freelist", 0, 0, fvEnds, "sqlite3"},
        TReaderRow{"SqliteWithOverflowPagesAndAutoVacuum", "sqlite-overflow", 0, 0, fvEnds,
                   "sqlite3"},
        TReaderRow{"SqliteWithABadPageType", "sqlite", 0, 1024, fvBroken, "sqlite3", bkOnePlace},
        TReaderRow{"Ole", "ole"}, TReaderRow{"OleWithDataAfterItsSectors", "ole-trailing", 9},
        TReaderRow{"OleWithFreeSectorsAtItsEnd", "ole-free-sectors", 3 * 512},
        TReaderRow{"OleWith4096ByteSectors", "ole-4096"},
        TReaderRow{"OleWithABadFatEntry", "ole", 0, 9216 - 515, fvBroken, nullptr, bkOnePlace},
        // An entry's type off is a flaw the file's readers pass over; a FAT entry off breaks a
        // chain they follow.
        TReaderRow{"OleWithABadDirectoryEntryType", "ole", 0, 9216 - 1218},
        TReaderRow{"Rtf", "rtf", 2}, TReaderRow{"RtfWithDataAfterItsEnd", "rtf-trailing", 11},
        TReaderRow{"RtfWithANulAfterItsEnd", "rtf-nul", 1},
        TReaderRow{"RtfWithBinaryData", "rtf-binary", 2}),
    RowName);

// The fraction is the share of typos the check is expected to catch, so it depends on how much of
// a sample the reader can test. A content stream with an Adler-32 gives it a value to compare, as
// the bkCheckValue row for pdf-flate shows, and that sample stands at 0.85 against 0.75 for the
// plain one. A reader changed to pass over more flaws may catch fewer typos, so weigh such a
// change against these rows.
INSTANTIATE_TEST_SUITE_P(
    Documents, FormatTypo,
    ::testing::Values(TTypoRow{"Pdf", "pdf", "paper.pdf", 40, 0.75},
                      TTypoRow{"PdfWithFlateStreams", "pdf-flate", "paper.pdf", 40, 0.85},
                      TTypoRow{"PdfOfPages", "pdf-pages", "paper.pdf", 40, 0.75},
                      TTypoRow{"PdfWithObjectStreams", "pdf-object-streams", "paper.pdf", 40, 0.5,
                               "qpdf"},
                      TTypoRow{"PdfLinearized", "pdf-linearized", "paper.pdf", 40, 0.85, "qpdf"},
                      TTypoRow{"Sqlite", "sqlite", "data.sqlite", 40, 0.95, "sqlite3"},
                      TTypoRow{"Ole", "ole", "letter.doc", 40, 0.95},
                      TTypoRow{"Rtf", "rtf", "letter.rtf", 40, 0.75}),
    RowName);

} // namespace
} // namespace cofferly::test
