#include "FormatRegistry.h"

#include "engine/Naming.h"
#include "formats/GzipReader.h"
#include "formats/JpegReader.h"
#include "formats/OleReader.h"
#include "formats/PdfReader.h"
#include "formats/PngReader.h"
#include "formats/RtfReader.h"
#include "formats/SqliteReader.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

using namespace std::string_view_literals;

template <std::size_t N> using TSuffixes = std::array<std::string_view, N>;
template <std::size_t N> using TMagics = std::array<TMagic, N>;

constexpr TSuffixes<1> PngSuffixes{".png"};
constexpr TMagics<1> PngMagic{{{0, "\x89PNG\r\n\x1A\n"sv}}};
constexpr TSuffixes<2> GzipSuffixes{".gz", ".tgz"};
constexpr TMagics<1> GzipMagic{{{0, "\x1F\x8B"sv}}};
constexpr TSuffixes<1> PdfSuffixes{".pdf"};
constexpr TMagics<1> PdfMagic{{{0, "%PDF-"sv}}};
constexpr TSuffixes<4> JpegSuffixes{".jpg", ".jpeg", ".jpe", ".jfif"};
constexpr TMagics<1> JpegMagic{{{0, "\xFF\xD8\xFF"sv}}};
constexpr TSuffixes<3> SqliteSuffixes{".sqlite", ".sqlite3", ".db"};
constexpr TMagics<1> SqliteMagic{{{0, "SQLite format 3\0"sv}}};
constexpr TSuffixes<5> OleSuffixes{".doc", ".xls", ".ppt", ".msg", ".msi"};
constexpr TSuffixes<1> RtfSuffixes{".rtf"};
constexpr TMagics<1> RtfMagic{{{0, "{\\rtf"sv}}};
constexpr TMagics<1> OleMagic{{{0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv}}};

const TPngReader PngReader;
const TGzipReader GzipReader;
const TPdfReader PdfReader;
const TJpegReader JpegReader;
const TSqliteReader SqliteReader;
const TOleReader OleReader;
const TRtfReader RtfReader;

// The kinds the format check reads: a new format is a new row and its reader.
const std::array Kinds{
    TFormatKind{"PNG", PngSuffixes, PngMagic, PngReader, csCheckValues},
    TFormatKind{"gzip", GzipSuffixes, GzipMagic, GzipReader, csCheckValues},
    TFormatKind{"PDF", PdfSuffixes, PdfMagic, PdfReader, csStructure},
    TFormatKind{"JPEG", JpegSuffixes, JpegMagic, JpegReader, csStructure},
    TFormatKind{"SQLite", SqliteSuffixes, SqliteMagic, SqliteReader, csStructure},
    TFormatKind{"OLE", OleSuffixes, OleMagic, OleReader, csStructure},
    TFormatKind{"RTF", RtfSuffixes, RtfMagic, RtfReader, csStructure},
};

} // namespace

std::span<const TFormatKind> FormatKinds() {
    return Kinds;
}

bool HoldsMagic(const TFormatKind& kind, std::span<const std::uint8_t> head) {
    return std::all_of(kind.Magic.begin(), kind.Magic.end(), [&](const TMagic& magic) {
        return head.size() >= magic.At + magic.Bytes.size() &&
               std::equal(magic.Bytes.begin(), magic.Bytes.end(),
                          head.begin() + static_cast<std::ptrdiff_t>(magic.At),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    });
}

const TFormatKind* FormatKindByContent(std::span<const std::uint8_t> head) {
    const auto found = std::find_if(Kinds.begin(), Kinds.end(), [&](const TFormatKind& kind) {
        return HoldsMagic(kind, head);
    });
    return found == Kinds.end() ? nullptr : &*found;
}

const TFormatKind* FormatKindByName(const std::string& path) {
    for (const TFormatKind& kind : Kinds)
        for (const std::string_view suffix : kind.Suffixes)
            if (EndsWithIgnoringCase(path, suffix))
                return &kind;
    return nullptr;
}

} // namespace cofferly
