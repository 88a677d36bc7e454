/*
 * Checks FolderOf, NameIn and JoinPath against fixed strings. The parameterised test splits each
 * row's path both ways, while joining has a test of its own. The build picks one platform's set,
 * since a backslash separates folders on Windows but is an ordinary name character elsewhere.
 */
#include "engine/PathNames.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

// How a path splits into its folder and its name, and how they join again, on the system the
// program is built for.

struct TSplitRow {
    const char* Path;
    const char* Folder;
    const char* Name;
};

// GoogleTest finds this by argument-dependent lookup and shows the path in failures instead of the
// struct's raw bytes.
void PrintTo(const TSplitRow& row, std::ostream* os) {
    *os << row.Path;
}

class PathSplit : public ::testing::TestWithParam<TSplitRow> {};

TEST_P(PathSplit, GivesTheFolderToOpenAndTheNameInIt) {
    EXPECT_EQ(FolderOf(GetParam().Path), GetParam().Folder);
    EXPECT_EQ(NameIn(GetParam().Path), GetParam().Name);
}

#ifdef _WIN32
// A root keeps its separator, because "C:" alone means the drive's current folder, not its root.
INSTANTIATE_TEST_SUITE_P(
    PathNames, PathSplit,
    ::testing::Values(TSplitRow{"file.bin", ".", "file.bin"},
                      TSplitRow{R"(C:\data\file.bin)", R"(C:\data)", "file.bin"},
                      TSplitRow{R"(C:\file.bin)", R"(C:\)", "file.bin"},
                      TSplitRow{"C:file.bin", "C:", "file.bin"},
                      TSplitRow{"data/sub\\file.bin", "data/sub", "file.bin"},
                      TSplitRow{R"(\\server\share\f)", R"(\\server\share)", "f"}));

// A trailing separator of either kind is kept, so "out/" gains no backslash.
TEST(PathNames, Join_PutsOneSeparatorBetween) {
    EXPECT_EQ(JoinPath("out", "f.bin"), R"(out\f.bin)");
    EXPECT_EQ(JoinPath("out/", "f.bin"), "out/f.bin");
    EXPECT_EQ(JoinPath(R"(C:\)", "f.bin"), R"(C:\f.bin)");
}
#else
// With no slash, "data\\file.bin" is all name, in folder ".".
INSTANTIATE_TEST_SUITE_P(PathNames, PathSplit,
                         ::testing::Values(TSplitRow{"file.bin", ".", "file.bin"},
                                           TSplitRow{"/data/file.bin", "/data", "file.bin"},
                                           TSplitRow{"/file.bin", "/", "file.bin"},
                                           TSplitRow{"data\\file.bin", ".", "data\\file.bin"}));

TEST(PathNames, Join_PutsOneSeparatorBetween) {
    EXPECT_EQ(JoinPath("out", "f.bin"), "out/f.bin");
    EXPECT_EQ(JoinPath("out/", "f.bin"), "out/f.bin");
}
#endif

} // namespace
} // namespace cofferly
