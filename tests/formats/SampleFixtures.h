#pragma once

// The table-driven tests of the format check over samples that tests/formats/make_sample.py
// writes. The test bodies live in FormatRoundTripTest.cpp, FormatReaderTest.cpp and
// TypoTableTest.cpp; each group of kinds instantiates them with its own rows in a file of its own.

#include "checks/FormatReader.h"
#include "support/ArchiveMaker.h"
#include "support/CheckJob.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace cofferly::test {

// Why a sample cannot be made here: python3 or its writer (gzip, xz, sqlite3, ...; null for
// none) is missing. Empty when it can.
std::string MissingWriter(const char* writer);

// Writes the sample kind to path; the lock string chooses the samples whose last bytes equal the
// key bytes that locking puts behind their end.
TBytes MakeSample(const char* kind, const std::string& path, std::string_view lockString);
// The same into bytes, or the test skipped where what writes the kind is missing (the maker's
// status 77): the caller returns when the test IsSkipped() or HasFatalFailure().
void MakeSampleOrSkip(const char* kind, const std::string& path, std::string_view lockString,
                      TBytes& bytes);

// Names each instance of a table after its row's Name.
inline constexpr auto RowName = [](const auto& info) { return std::string(info.param.Name); };

// Names rows of one kind, told apart by their samples ("tar-v7" as tar_v7).
inline constexpr auto SampleName = [](const auto& info) {
    std::string name = info.param.Sample;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
};

struct TSampleRow {
    // The test's name; in the wrong-lock-string table, the kind's name in messages.
    const char* Name;
    // The kind make_sample.py writes.
    const char* Sample;
    const char* FileName;
    std::string_view LockString = RightLockString;
    // The program that writes the kind besides python3, if any.
    const char* Writer = nullptr;
};

inline void PrintTo(const TSampleRow& row, std::ostream* os) {
    *os << row.Name;
}

// A sample file locked into its bag, with the file itself gone.
class FormatUnlock : public ::testing::TestWithParam<TSampleRow> {
protected:
    void SetUp() override;

    TTempFolder folder_;
    std::string path_ = folder_.Path(GetParam().FileName);
    std::string bagPath_ = path_ + ".CFY";
    TBytes original_;
};

using FormatWrongLockString = FormatUnlock;

struct TReaderRow {
    const char* Name;
    const char* Sample;
    // How many bytes follow the format's end in the sample.
    std::int64_t After = 0;
    // Where a byte is flipped, counted back from the sample's end; 0 for none.
    std::int64_t FlipFromEnd = 0;
    TFormatVerdict Verdict = fvEnds;
    const char* Writer = nullptr;
    // What kind of evidence a broken structure is.
    TBreak Break = bkNone;
};

inline void PrintTo(const TReaderRow& row, std::ostream* os) {
    *os << row.Name;
}

// The reader the registry picks by content, given a sample with no fill behind it.
class FormatReader : public ::testing::TestWithParam<TReaderRow> {};

struct TUnsettledRow {
    const char* Name;
    const char* Sample;
    // How many of the sample's last bytes were lost before it was locked, the key bytes filling
    // the last block behind the rest; 0 for the sample as it is made, with no fill behind it.
    std::int64_t Cut = 0;
    const char* Writer = nullptr;
};

inline void PrintTo(const TUnsettledRow& row, std::ostream* os) {
    *os << row.Name;
}

// A file whose structure holds but leaves open where it ends: the reader does not take it for
// broken, and leaves every byte of it in place.
class FormatUnsettledEnd : public ::testing::TestWithParam<TUnsettledRow> {};

// A long lock string changes its key only where the mistyped character is used: with m
// characters, one byte in every m of the output (of every 256, for m over 128). The check catches
// the mistake when one of those bytes falls where the format's structure or check values show it.
struct TTypoRow {
    const char* Name;
    const char* Sample;
    const char* FileName;
    std::size_t Length;
    // The least share caught, as measured (1 for the kinds with check values).
    double Floor;
    const char* Writer = nullptr;
};

inline void PrintTo(const TTypoRow& row, std::ostream* os) {
    *os << row.Name;
}

class FormatTypo : public ::testing::TestWithParam<TTypoRow> {};

} // namespace cofferly::test
