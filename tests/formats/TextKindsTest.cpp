// The format check's tables for text.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Text, FormatUnlock,
    ::testing::Values(TSampleRow{"Text", "text", "notes.txt"},
                      TSampleRow{"TextOfAnyName", "text", "notes"},
                      TSampleRow{"TextNamedAsAnotherKind", "text", "notes.pdf"},
                      TSampleRow{"SmallText", "text-small", "todo"},
                      TSampleRow{"TextWithWindowsLineEnds", "text-crlf", "notes.txt"},
                      TSampleRow{"TextInWindows1252", "text-windows-1252", "notes.txt"},
                      TSampleRow{"TextInUtf8", "text-utf8", "notes.md"},
                      TSampleRow{"TextInUtf16LittleEndian", "text-utf16le", "notes.txt"},
                      TSampleRow{"TextInUtf16BigEndian", "text-utf16be", "notes.txt"},
                      TSampleRow{"TextWholeBlocksLong", "text-whole-blocks", "notes.txt"},
                      // Columns of the lock string's length differ as a mistyped character's
                      // bytes do, but no more after a "correction": not taken for one.
                      TSampleRow{"TextInColumnsOfTheLockStringsLength", "text-pixmap", "menubg.xpm",
                                 "Correct Horse 7"}),
    RowName);

INSTANTIATE_TEST_SUITE_P(Text, FormatWrongLockString,
                         ::testing::Values(TSampleRow{"text", "text", "notes.txt"}), RowName);

INSTANTIATE_TEST_SUITE_P(Text, FormatReader,
                         ::testing::Values(TReaderRow{"Text", "text"},
                                           TReaderRow{"TextWithWindowsLineEnds", "text-crlf"},
                                           TReaderRow{"TextInUtf16LittleEndian", "text-utf16le"},
                                           TReaderRow{"TextInUtf16BigEndian", "text-utf16be"}),
                         RowName);

// A last line with no line end may go on in bytes equal to the key bytes.
INSTANTIATE_TEST_SUITE_P(Text, FormatUnsettledEnd,
                         ::testing::Values(TUnsettledRow{"TextWithNoLineEnd", "text-no-line-end"},
                                           TUnsettledRow{"TextCutShort", "text-no-line-end", 9}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(
    Text, FormatTypo,
    ::testing::Values(TTypoRow{"Text", "text", "notes.txt", 40, 0.95},
                      TTypoRow{"TextLarge", "text-large", "notes.txt", 40, 0.95},
                      TTypoRow{"TextOfTenCharacters", "text", "notes.txt", 10, 0.95}),
    RowName);

} // namespace
} // namespace cofferly::test
