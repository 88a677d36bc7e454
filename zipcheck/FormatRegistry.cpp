/*
 * Maps a file to its format through one constant table, either by its first bytes or by its name.
 * Both lookups go through the rows in order and return a pointer into the table, which stays valid
 * while the program runs, or null when no row matches.
 */
#include "FormatRegistry.h"

#include "GzipReader.h"
#include "JpegReader.h"
#include "PdfReader.h"
#include "PngReader.h"
#include "engine/Naming.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

constexpr std::array<std::string_view, 1> PngSuffixes{".png"};
// The longest magic here, at 8 bytes, which FormatHeadSize must cover for a head of that size to
// match.
constexpr std::array<std::uint8_t, 8> PngMagic{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<std::string_view, 2> GzipSuffixes{".gz", ".tgz"};
constexpr std::array<std::uint8_t, 2> GzipMagic{0x1F, 0x8B};
constexpr std::array<std::string_view, 1> PdfSuffixes{".pdf"};
constexpr std::array<std::uint8_t, 5> PdfMagic{'%', 'P', 'D', 'F', '-'};
constexpr std::array<std::string_view, 4> JpegSuffixes{".jpg", ".jpeg", ".jpe", ".jfif"};
constexpr std::array<std::uint8_t, 3> JpegMagic{0xFF, 0xD8, 0xFF};

// The rows of Kinds hold references to these readers, so they must live as long as the table.
const TPngReader PngReader;
const TGzipReader GzipReader;
const TPdfReader PdfReader;
const TJpegReader JpegReader;

// The kinds the format check reads, one row each: a new format is a new row and its reader.
const std::array<TFormatKind, 4> Kinds{{
    {"PNG", PngSuffixes, PngMagic, PngReader},
    {"gzip", GzipSuffixes, GzipMagic, GzipReader},
    {"PDF", PdfSuffixes, PdfMagic, PdfReader},
    {"JPEG", JpegSuffixes, JpegMagic, JpegReader},
}};

} // namespace

const TFormatKind* FormatKindByContent(std::span<const std::uint8_t> head) {
    // The size test must come first, since std::equal would read past the end of a shorter head.
    for (const TFormatKind& kind : Kinds)
        if (head.size() >= kind.Magic.size() &&
            std::equal(kind.Magic.begin(), kind.Magic.end(), head.begin()))
            return &kind;
    return nullptr;
}

const TFormatKind* FormatKindByName(const std::string& path) {
    for (const TFormatKind& kind : Kinds)
        for (const std::string_view suffix : kind.Suffixes)
            if (EndsWithIgnoringCase(path, suffix))
                return &kind;
    return nullptr;
}

} // namespace cofferly
