#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace cofferly {

// A kind of file that is a ZIP archive by its format, known by the suffix of its name.
struct TZipKind {
    std::string_view Suffix;
    // How a refusal names it: "Not a valid <Kind>: ...".
    std::string_view Kind;
    // False for a suffix that other files share (a .key file is far more often a private key
    // than a Keynote presentation): such a file is checked only when its content starts like a
    // ZIP archive.
    bool ByName = true;
};

inline constexpr std::string_view ZipArchiveKind = "ZIP archive";

// The family's row for path's suffix, in any ASCII letter case; null for any other name.
const TZipKind* ZipKindByName(std::string_view path);

// True when head (a file's first bytes) starts like a ZIP archive: with a local header, or with
// the end record of an empty archive.
bool StartsLikeZip(std::span<const std::uint8_t> head);

} // namespace cofferly
