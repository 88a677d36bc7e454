// The format check's tables for programs and libraries: ELF files written by gcc and its cross
// compilers and laid out as core files, ar archives written by ar and dpkg-deb, and PE programs
// written by the MinGW-w64 cross compiler.

#include "SampleFixtures.h"

namespace cofferly::test {
namespace {

constexpr const char* Gcc = "gcc";
constexpr const char* Mingw = "x86_64-w64-mingw32-gcc";
// The payload that installers and self-extracting programs carry after the program's end.
constexpr std::int64_t PayloadSize = 578;

INSTANTIATE_TEST_SUITE_P(
    Programs, FormatUnlock,
    ::testing::Values(
        TSampleRow{"Elf", "elf", "sample.so", RightLockString, Gcc},
        TSampleRow{"ElfStripped", "elf-stripped", "sample.so", RightLockString, Gcc},
        TSampleRow{"ElfLinkedStatically", "elf-static", "sample.so", RightLockString, Gcc},
        TSampleRow{"ElfObject", "elf-object", "sample.o", RightLockString, Gcc},
        TSampleRow{"Elf32Bit", "elf-32-bit", "sample.elf", RightLockString, Gcc},
        TSampleRow{"ElfBigEndian", "elf-big-endian", "sample.elf", RightLockString,
                   "s390x-linux-gnu-gcc"},
        TSampleRow{"ElfForArm64", "elf-arm64", "sample.elf", RightLockString,
                   "aarch64-linux-gnu-gcc"},
        TSampleRow{"ElfWithAPayload", "elf-with-payload", "sample.elf", RightLockString, Gcc},
        TSampleRow{"ElfCoreFile", "elf-core", "sample.elf"},
        TSampleRow{"StaticLibrary", "ar", "library.a", RightLockString, "ar"},
        TSampleRow{"ArOfTextWithAnOddMember", "ar-of-text", "library.a", RightLockString, "ar"},
        TSampleRow{"ArWithLongNames", "ar-with-long-names", "library.a", RightLockString, "ar"},
        TSampleRow{"ThinArchive", "ar-thin", "library.a", RightLockString, "ar"},
        TSampleRow{"DebianPackage", "ar-deb", "sample.deb", RightLockString, "dpkg-deb"},
        TSampleRow{"ArWithAPayload", "ar-with-payload", "library.a", RightLockString, "ar"},
        TSampleRow{"Pe", "pe", "sample.exe", RightLockString, Mingw},
        TSampleRow{"PeStripped", "pe-stripped", "sample.exe", RightLockString, Mingw},
        TSampleRow{"PeLibrary", "pe-dll", "sample.dll", RightLockString, Mingw},
        TSampleRow{"PeWithAChecksum", "pe-with-checksum", "sample.exe", RightLockString, Mingw},
        TSampleRow{"PeWithAPayload", "pe-with-payload", "sample.exe", RightLockString, Mingw}),
    RowName);

INSTANTIATE_TEST_SUITE_P(
    Programs, FormatWrongLockString,
    ::testing::Values(TSampleRow{"ELF", "elf", "sample.so", RightLockString, Gcc},
                      TSampleRow{"ELF", "elf-object", "sample.o", RightLockString, Gcc},
                      TSampleRow{"ar", "ar", "library.a", RightLockString, "ar"},
                      TSampleRow{"ar", "ar-deb", "sample.deb", RightLockString, "dpkg-deb"},
                      TSampleRow{"PE", "pe", "sample.exe", RightLockString, Mingw}),
    SampleName);

// The flips: the high byte of the last section header's offset (ELF), of its alignment, which
// gcc's files keep last; the end of the last member header (ar); a byte that the checksum covers,
// which leaves the checksum stale, one flaw alone (PE).
INSTANTIATE_TEST_SUITE_P(
    Programs, FormatReader,
    ::testing::Values(
        TReaderRow{"Elf", "elf", 0, 0, fvEnds, Gcc},
        TReaderRow{"ElfWithAPayload", "elf-with-payload", PayloadSize, 0, fvEnds, Gcc},
        TReaderRow{"ElfBigEndian", "elf-big-endian", 0, 0, fvEnds, "s390x-linux-gnu-gcc"},
        TReaderRow{"ElfCoreFile", "elf-core"},
        TReaderRow{"ElfWithASectionOutsideTheFile", "elf", 0, 33, fvBroken, Gcc, bkOnePlace},
        TReaderRow{"ElfObjectWithASectionOutsideTheFile", "elf-object", 0, 33, fvBroken, Gcc,
                   bkOnePlace},
        TReaderRow{"ElfWithOneOddSectionAlignment", "elf", 0, 9, fvEnds, Gcc},
        TReaderRow{"StaticLibrary", "ar", 0, 0, fvEnds, "ar"},
        TReaderRow{"ArWithAPayload", "ar-with-payload", PayloadSize, 0, fvEnds, "ar"},
        TReaderRow{"ThinArchive", "ar-thin", 0, 0, fvEnds, "ar"},
        TReaderRow{"ArWithABrokenMemberHeaderEnd", "ar-of-text", 0, 142, fvBroken, "ar",
                   bkOnePlace},
        TReaderRow{"Pe", "pe", 0, 0, fvEnds, Mingw},
        TReaderRow{"PeWithAPayload", "pe-with-payload", PayloadSize, 0, fvEnds, Mingw},
        TReaderRow{"PeWithAStaleChecksum", "pe-with-checksum", 0, 1, fvEnds, Mingw}),
    RowName);

INSTANTIATE_TEST_SUITE_P(Programs, FormatUnsettledEnd,
                         ::testing::Values(TUnsettledRow{"ElfCoreFileCutShort",
                                                         "elf-core-cut-short"}),
                         RowName);

INSTANTIATE_TEST_SUITE_P(
    Programs, FormatTypo,
    ::testing::Values(TTypoRow{"Elf", "elf", "sample.so", 40, 0.95, Gcc},
                      TTypoRow{"ElfObject", "elf-object", "sample.o", 40, 0.95, Gcc},
                      TTypoRow{"StaticLibrary", "ar", "library.a", 40, 0.9, "ar"},
                      TTypoRow{"DebianPackage", "ar-deb", "sample.deb", 40, 0.8, "dpkg-deb"},
                      TTypoRow{"Pe", "pe", "sample.exe", 40, 0.9, Mingw}),
    RowName);

} // namespace
} // namespace cofferly::test
