#include "ZipJob.h"
#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "support/ArchiveMaker.h"
#include "support/TempFolder.h"
#include "zipcheck/ZipCheck.h"

#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <span>
#include <utility>

namespace cofferly {
namespace {

using namespace test;

// Unlocked data held in memory: an archive followed by the fill up to the block's end. Reads
// that start before failBelow fail as the disk would.
class TFailingOutput final : public TFinishedOutput {
public:
    TFailingOutput(TBytes bytes, std::int64_t failBelow)
        : bytes_(std::move(bytes)), failBelow_(failBelow) {}

    std::int64_t Size() override { return static_cast<std::int64_t>(bytes_.size()); }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        if (offset < failBelow_)
            throw EInOutError::FromSystem(EIO, "data.zip");
        const auto from = std::min(bytes_.size(), static_cast<std::size_t>(offset));
        const std::size_t count = std::min(into.size(), bytes_.size() - from);
        std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(from), count, into.begin());
        return count;
    }
    void CutTo(std::int64_t size) override { CutSize = size; }

    std::int64_t CutSize = -1;

private:
    TBytes bytes_;
    std::int64_t failBelow_;
};

// The archive's first local header lies before the tail the check reads for the archive's end,
// so the failing read is one that libzip asks for.
TEST(Check, ReadFailureInsideLibzip_IsThrownAsItselfAndNothingIsCut) {
    TTempFolder folder;
    TBytes data = MakeArchive("large-stored", folder.Path("data.zip"), RightLockString);
    const TKeyBlock keyBlock = MakeKeyBlock(MakeKeyString(RightLockString));
    for (std::size_t offset = data.size(); offset % BlockSize != 0; ++offset)
        data.push_back(keyBlock[offset % BlockSize]);
    TFailingOutput output(data, 100);
    TZipCheck check;

    try {
        check.Check(output, folder.Path("data.zip"), lmUnlock, keyBlock);
        FAIL() << "no EInOutError";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.Code(), EIO);
        EXPECT_EQ(error.SystemError(), EIO);
    }
    EXPECT_EQ(output.CutSize, -1);
}

} // namespace
} // namespace cofferly
