/*
 * Runs the readers directly on sample bytes in memory, with no lock or unlock job around them.
 * Both tests choose the reader by content, never by file name; one compares verdict, break and end
 * with its row, the other requires an unsettled end that keeps every byte.
 */
#include "SampleFixtures.h"
#include "checks/FormatRegistry.h"
#include "engine/Keys.h"
#include "support/MemoryOutput.h"

#include <gtest/gtest.h>

namespace cofferly::test {
namespace {

// The kind the check reads bytes as: the kind of their magic bytes, else text.
const TFormatKind& KindOfContent(const TBytes& bytes) {
    const TFormatKind* kind = FormatKindByContent(bytes);
    return kind != nullptr ? *kind : TextKind();
}

TEST_P(FormatReader, FindsTheEndOrTheBrokenStructure) {
    if (const std::string missing = MissingWriter(GetParam().Writer); !missing.empty())
        GTEST_SKIP() << missing;
    TTempFolder folder;
    TBytes bytes;
    MakeSampleOrSkip(GetParam().Sample, folder.Path("sample"), "x", bytes);
    // A skip or fatal assertion inside MakeSampleOrSkip only leaves that function, so the test
    // must return by itself.
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_FALSE(bytes.empty());
    const auto size = static_cast<std::int64_t>(bytes.size());
    // Counted back from the size, 1 is the last byte; 0 would index one past the end, so it means
    // no flip.
    if (GetParam().FlipFromEnd != 0)
        bytes[static_cast<std::size_t>(size - GetParam().FlipFromEnd)] ^= 0x01;
    const TFormatKind& kind = KindOfContent(bytes);
    TMemoryOutput output(std::move(bytes));
    const TFormatEnd end = kind.Reader.Read(output, {.FillStart = size});
    EXPECT_EQ(end.Verdict, GetParam().Verdict) << end.Reason;
    EXPECT_EQ(end.Break, GetParam().Break) << end.Reason;
    // A reason must be present exactly when the verdict is fvBroken.
    EXPECT_EQ(end.Reason.empty(), end.Verdict != fvBroken) << end.Reason;
    if (GetParam().Verdict == fvEnds) {
        EXPECT_EQ(end.End, size - GetParam().After);
        EXPECT_EQ(end.Certainty, ecSettled);
    }
}

TEST_P(FormatUnsettledEnd, IsNotBroken_AndKeepsEveryByte) {
    if (const std::string missing = MissingWriter(GetParam().Writer); !missing.empty())
        GTEST_SKIP() << missing;
    TTempFolder folder;
    TBytes bytes;
    MakeSampleOrSkip(GetParam().Sample, folder.Path("sample"), RightLockString, bytes);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_GT(static_cast<std::int64_t>(bytes.size()), GetParam().Cut);
    bytes.resize(bytes.size() - static_cast<std::size_t>(GetParam().Cut));
    const auto fillStart = static_cast<std::int64_t>(bytes.size());
    if (GetParam().Cut != 0) {
        // Fills the last block as locking would, each byte taken from the key block at its own
        // position within the block.
        const TKeyBlock keyBlock = MakeKeyBlock(MakeKeyString(RightLockString));
        while (bytes.size() % BlockSize != 0)
            bytes.push_back(keyBlock[bytes.size() % BlockSize]);
    }
    const auto size = static_cast<std::int64_t>(bytes.size());
    const TFormatKind& kind = KindOfContent(bytes);
    TMemoryOutput output(std::move(bytes));
    const TFormatEnd end = kind.Reader.Read(output, {.FillStart = fillStart});
    EXPECT_EQ(end.Verdict, fvEnds) << end.Reason;
    EXPECT_EQ(end.Certainty, ecUnsettled);
    // The expected end includes the fill, not just the bytes up to fillStart.
    EXPECT_EQ(end.End, size);
}

} // namespace
} // namespace cofferly::test
