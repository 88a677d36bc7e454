#include "FormatRegistry.h"

#include "engine/Naming.h"
#include "formats/FlacReader.h"
#include "formats/GzipReader.h"
#include "formats/JpegReader.h"
#include "formats/MatroskaReader.h"
#include "formats/Mp3Reader.h"
#include "formats/Mp4Reader.h"
#include "formats/OggReader.h"
#include "formats/PdfReader.h"
#include "formats/PngReader.h"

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
constexpr TSuffixes<8> Mp4Suffixes{".mp4",  ".m4a",  ".m4v",  ".mov",
                                   ".heic", ".heif", ".avif", ".3gp"};
constexpr TMagics<1> Mp4Magic{{{4, "ftyp"sv}}};
constexpr TSuffixes<5> OggSuffixes{".ogg", ".oga", ".ogv", ".opus", ".spx"};
constexpr TMagics<1> OggMagic{{{0, "OggS"sv}}};
constexpr TSuffixes<1> Mp3Suffixes{".mp3"};
constexpr TMagics<1> Mp3Magic{{{0, "ID3"sv}}};
constexpr TSuffixes<1> FlacSuffixes{".flac"};
constexpr TMagics<1> FlacMagic{{{0, "fLaC"sv}}};
constexpr TSuffixes<3> MatroskaSuffixes{".mkv", ".mka", ".webm"};
constexpr TMagics<1> MatroskaMagic{{{0, "\x1A\x45\xDF\xA3"sv}}};

const TPngReader PngReader;
const TGzipReader GzipReader;
const TPdfReader PdfReader;
const TJpegReader JpegReader;
const TMp4Reader Mp4Reader;
const TOggReader OggReader;
const TMatroskaReader MatroskaReader;
const TMp3Reader Mp3Reader;
const TFlacReader FlacReader;

// The kinds the format check reads: a new format is a new row and its reader.
const std::array Kinds{
    TFormatKind{"PNG", PngSuffixes, PngMagic, PngReader, csCheckValues},
    TFormatKind{"gzip", GzipSuffixes, GzipMagic, GzipReader, csCheckValues},
    TFormatKind{"PDF", PdfSuffixes, PdfMagic, PdfReader, csStructure},
    TFormatKind{"JPEG", JpegSuffixes, JpegMagic, JpegReader, csStructure},
    TFormatKind{"MP4", Mp4Suffixes, Mp4Magic, Mp4Reader, csStructure},
    TFormatKind{"Ogg", OggSuffixes, OggMagic, OggReader, csCheckValues},
    TFormatKind{"Matroska", MatroskaSuffixes, MatroskaMagic, MatroskaReader, csStructure},
    TFormatKind{"MP3", Mp3Suffixes, Mp3Magic, Mp3Reader, csStructure},
    TFormatKind{"FLAC", FlacSuffixes, FlacMagic, FlacReader, csCheckValues},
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
