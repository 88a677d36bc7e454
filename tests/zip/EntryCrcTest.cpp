#include "checks/Crc32.h"
#include "checks/FormatCheck.h"
#include "checks/FormatRegistry.h"
#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/CheckJob.h"
#include "support/MemoryOutput.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace cofferly {
namespace {

using namespace test;

// A stored entry with one byte of its data changed: the central directory and the local headers
// are intact, only the entry's CRC tells, and its data lies within the first MiB that the check
// unpacks.
class DamagedEntry : public ::testing::Test {
protected:
    void SetUp() override {
        damaged_ = MakeArchive("stored-damaged", archivePath_, RightLockString);
        RunJob(archivePath_, RightLockString, nullptr);
        std::filesystem::remove(archivePath_);
    }

    TTempFolder folder_;
    std::string archivePath_ = folder_.Path("damaged.zip");
    TBytes damaged_;
};

TEST_F(DamagedEntry, FailsTheCheck_ItsDataLyingInTheFirstMiB) {
    TFormatCheck check;

    EXPECT_EQ(JobErrorCode(archivePath_ + ".CFY", RightLockString, &check), ioNotValidFormat);
}

TEST_F(DamagedEntry, FailsTheCrcCheck_LeavingNoOutput) {
    TFormatCheck check({.VerifyZip = true});

    EXPECT_EQ(JobErrorCode(archivePath_ + ".CFY", RightLockString, &check), ioNotValidFormat);

    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"damaged.zip.CFY"});
}

// A stored archive of the entries given as name and data, each with its CRC-32.
TBytes StoredArchive(const std::vector<std::pair<std::string, TBytes>>& entries) {
    TBytes archive;
    TBytes directory;
    const auto put = [](TBytes& to, std::uint64_t value, int size) {
        // Fields wider than the value (a run of zeros) take zeros beyond its 8 bytes.
        for (int i = 0; i < size; ++i)
            to.push_back(i < 8 ? static_cast<std::uint8_t>(value >> (8 * i)) : 0);
    };
    for (const auto& [name, data] : entries) {
        const std::uint32_t crc = Crc32Of(data);
        const std::size_t offset = archive.size();
        for (TBytes* to : {&archive, &directory}) {
            const bool central = to == &directory;
            put(*to, central ? 0x02014B50 : 0x04034B50, 4);
            put(*to, 20, central ? 4 : 2); // versions made by and needed
            put(*to, 0, 8);                // flags, method, time, date
            put(*to, crc, 4);
            put(*to, data.size(), 4);
            put(*to, data.size(), 4);
            put(*to, name.size(), 2);
            put(*to, 0, central ? 12 : 2); // extra, comment, disk, attributes
            if (central)
                put(*to, offset, 4);
            to->insert(to->end(), name.begin(), name.end());
        }
        archive.insert(archive.end(), data.begin(), data.end());
    }
    const std::size_t directoryStart = archive.size();
    archive.insert(archive.end(), directory.begin(), directory.end());
    put(archive, 0x06054B50, 4);
    put(archive, 0, 4);
    put(archive, entries.size(), 2);
    put(archive, entries.size(), 2);
    put(archive, directory.size(), 4);
    put(archive, directoryStart, 4);
    put(archive, 0, 2);
    return archive;
}

TFormatVerdict Verdict(TBytes archive, std::size_t damagedAt, bool verify) {
    archive[damagedAt] ^= 0xFF;
    const auto size = static_cast<std::int64_t>(archive.size());
    const TFormatKind* kind = FormatKindByContent(archive);
    EXPECT_NE(kind, nullptr);
    TMemoryOutput output(std::move(archive));
    return kind->Reader.Read(output, {.FillStart = size, .Verify = verify}).Verdict;
}

// The check reads the data of the entries that fit in the first MiB of it: a larger entry is
// passed over (its CRC needs all of it), and the entries behind it are read.
TEST(EntryCrc, ByDefault_OnlyEntriesFittingInTheFirstMiBAreCompared) {
    const TBytes large(std::size_t{3} << 20, 'L');
    const TBytes small(1000, 's');
    const TBytes archive = StoredArchive({{"large.bin", large}, {"small.txt", small}});
    const std::size_t inLarge = 30 + 9 + (std::size_t{2} << 20);
    const std::size_t inSmall = 30 + 9 + large.size() + 30 + 9 + 500;

    EXPECT_EQ(Verdict(archive, inLarge, false), fvEnds);
    EXPECT_EQ(Verdict(archive, inLarge, true), fvBroken);
    EXPECT_EQ(Verdict(archive, inSmall, false), fvBroken);
}

} // namespace
} // namespace cofferly
