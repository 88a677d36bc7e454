#include "engine/TrashInfo.h"

#include <gtest/gtest.h>

namespace cofferly {
namespace {

// A .trashinfo names the file's old place escaped as in URLs, so that any byte of a file name
// survives the text file, and the moment it went in local time, to the second.

struct TEscapeRow {
    const char* Name;
    std::string Path;
    std::string Escaped;
};

void PrintTo(const TEscapeRow& row, std::ostream* os) {
    *os << row.Name;
}

class TrashInfoPath : public ::testing::TestWithParam<TEscapeRow> {};

TEST_P(TrashInfoPath, KeepsUnreservedCharactersAndSlashes_EscapesEveryOtherByte) {
    EXPECT_EQ(PercentEncodedPath(GetParam().Path), GetParam().Escaped);
}

INSTANTIATE_TEST_SUITE_P(
    Trash, TrashInfoPath,
    ::testing::Values(
        TEscapeRow{"Plain", "/home/ann/report-1_final.v2~", "/home/ann/report-1_final.v2~"},
        TEscapeRow{"Space", "/home/ann/my files/a b", "/home/ann/my%20files/a%20b"},
        TEscapeRow{"PercentSign", "/tmp/100%", "/tmp/100%25"},
        TEscapeRow{"UrlDelimiters", "/a?b#c&d=e+f;g:h@i", "/a%3Fb%23c%26d%3De%2Bf%3Bg%3Ah%40i"},
        TEscapeRow{"Utf8", "/tmp/caf\xC3\xA9", "/tmp/caf%C3%A9"},
        TEscapeRow{"NotUtf8", "/tmp/\xFF\x01", "/tmp/%FF%01"},
        TEscapeRow{"NewLine", "/tmp/a\nPath=/etc", "/tmp/a%0APath%3D/etc"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TrashInfoText, HoldsTheHeaderThePathAndTheLocalDate) {
    std::tm deleted{};
    deleted.tm_year = 2026 - 1900;
    deleted.tm_mon = 0;
    deleted.tm_mday = 5;
    deleted.tm_hour = 7;
    deleted.tm_min = 3;
    deleted.tm_sec = 9;

    EXPECT_EQ(TrashInfoText("/srv/data files/x.CFY", deleted),
              "[Trash Info]\nPath=/srv/data%20files/x.CFY\nDeletionDate=2026-01-05T07:03:09\n");
}

} // namespace
} // namespace cofferly
