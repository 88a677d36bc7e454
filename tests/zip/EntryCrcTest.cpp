#include "checks/FormatCheck.h"
#include "engine/InOutError.h"
#include "support/ArchiveMaker.h"
#include "support/CheckJob.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace cofferly {
namespace {

using namespace test;

// A stored entry with one byte of its data changed: the central directory and the local headers
// are intact, only the entry's CRC tells.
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

TEST_F(DamagedEntry, PassesTheCentralDirectoryCheck) {
    TFormatCheck check;

    RunJob(archivePath_ + ".CFY", RightLockString, &check);

    EXPECT_EQ(ReadBytes(archivePath_), damaged_);
}

TEST_F(DamagedEntry, FailsTheCrcCheck_LeavingNoOutput) {
    TFormatCheck check({.VerifyZip = true});

    EXPECT_EQ(JobErrorCode(archivePath_ + ".CFY", RightLockString, &check), ioNotValidFormat);

    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"damaged.zip.CFY"});
}

} // namespace
} // namespace cofferly
