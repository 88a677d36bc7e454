// The format check's tables for the system's binary data files: compiled terminfo entries and
// gettext message catalogs.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

INSTANTIATE_TEST_SUITE_P(
    System, FormatUnlock,
    ::testing::Values(TSampleRow{"Terminfo", "terminfo", "cofferterm", RightLockString, "tic"},
                      TSampleRow{"TerminfoLegacy", "terminfo-legacy", "cofferterm", RightLockString,
                                 "tic"},
                      TSampleRow{"TerminfoWithDataAfterItsEnd", "terminfo-trailing", "cofferterm",
                                 RightLockString, "tic"},
                      TSampleRow{"Gettext", "gettext", "messages.mo", RightLockString, "msgfmt"},
                      TSampleRow{"GettextBigEndian", "gettext-big-endian", "messages.gmo",
                                 RightLockString, "msgfmt"},
                      TSampleRow{"GettextWithDataAfterItsEnd", "gettext-trailing", "messages.mo",
                                 RightLockString, "msgfmt"}),
    RowName);

// A terminfo entry goes by no suffix, so one unlocked with a wholly wrong lock string is a file of
// no known kind; the typo table measures what its structure catches.
INSTANTIATE_TEST_SUITE_P(System, FormatWrongLockString,
                         ::testing::Values(TSampleRow{"gettext", "gettext", "messages.mo",
                                                      RightLockString, "msgfmt"}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(
    System, FormatReader,
    ::testing::Values(
        TReaderRow{"Terminfo", "terminfo", 0, 0, fvEnds, "tic"},
        TReaderRow{"TerminfoLegacy", "terminfo-legacy", 0, 0, fvEnds, "tic"},
        TReaderRow{"TerminfoWithDataAfterItsEnd", "terminfo-trailing", 9, 0, fvEnds, "tic"},
        // The NUL that ends the names, and the one that ends the last extended name.
        TReaderRow{"TerminfoWithUnendedNames", "terminfo", 0, 569, fvBroken, "tic", bkOnePlace},
        TReaderRow{"TerminfoWithAnUnendedString", "terminfo", 0, 1, fvBroken, "tic", bkOnePlace},
        TReaderRow{"Gettext", "gettext", 0, 0, fvEnds, "msgfmt"},
        TReaderRow{"GettextBigEndian", "gettext-big-endian", 0, 0, fvEnds, "msgfmt"},
        TReaderRow{"GettextWithDataAfterItsEnd", "gettext-trailing", 9, 0, fvEnds, "msgfmt"},
        // The NUL of the last translation; the static parts of the system-dependent strings follow.
        TReaderRow{"GettextWithAnUnendedString", "gettext", 0, 37, fvBroken, "msgfmt", bkOnePlace},
        // The first letter of the first original after the header's: its hash no longer finds it.
        TReaderRow{"GettextWithAnOriginalOffItsHash", "gettext", 0, 1604, fvBroken, "msgfmt",
                   bkCheckValue}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    System, FormatTypo,
    ::testing::Values(TTypoRow{"Terminfo", "terminfo", "cofferterm", 40, 0.85, "tic"},
                      TTypoRow{"Gettext", "gettext", "messages.mo", 40, 0.95, "msgfmt"}),
    RowName);

} // namespace
} // namespace cofferly::test
