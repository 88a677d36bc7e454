#include "FormatRegistry.h"

#include "engine/Naming.h"
#include "formats/BmpReader.h"
#include "formats/GifReader.h"
#include "formats/GzipReader.h"
#include "formats/JpegReader.h"
#include "formats/PdfReader.h"
#include "formats/PngReader.h"
#include "formats/RiffReader.h"
#include "formats/TiffReader.h"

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
constexpr TSuffixes<1> GifSuffixes{".gif"};
constexpr TMagics<1> Gif87Magic{{{0, "GIF87a"sv}}};
constexpr TMagics<1> Gif89Magic{{{0, "GIF89a"sv}}};
constexpr TSuffixes<1> WebpSuffixes{".webp"};
constexpr TMagics<2> WebpMagic{{{0, "RIFF"sv}, {8, "WEBP"sv}}};
constexpr TSuffixes<1> WavSuffixes{".wav"};
constexpr TMagics<2> WavMagic{{{0, "RIFF"sv}, {8, "WAVE"sv}}};
constexpr TSuffixes<1> AviSuffixes{".avi"};
constexpr TMagics<2> AviMagic{{{0, "RIFF"sv}, {8, "AVI "sv}}};
constexpr TSuffixes<2> TiffSuffixes{".tif", ".tiff"};
constexpr TMagics<1> TiffLittleMagic{{{0, "II*\0"sv}}};
constexpr TMagics<1> TiffBigMagic{{{0, "MM\0*"sv}}};
constexpr TSuffixes<2> BmpSuffixes{".bmp", ".dib"};
// Every info header is shorter than 256 bytes: the high bytes of its size belong to the magic.
constexpr TMagics<2> BmpMagic{{{0, "BM"sv}, {15, "\0\0\0"sv}}};

const TPngReader PngReader;
const TGzipReader GzipReader;
const TPdfReader PdfReader;
const TJpegReader JpegReader;
const TGifReader GifReader;
const TRiffReader RiffReader;
const TTiffReader TiffReader;
const TBmpReader BmpReader;

// The kinds the format check reads: a new format is a new row and its reader.
const std::array Kinds{
    TFormatKind{"PNG", PngSuffixes, PngMagic, PngReader, csCheckValues},
    TFormatKind{"gzip", GzipSuffixes, GzipMagic, GzipReader, csCheckValues},
    TFormatKind{"PDF", PdfSuffixes, PdfMagic, PdfReader, csStructure},
    TFormatKind{"JPEG", JpegSuffixes, JpegMagic, JpegReader, csStructure},
    TFormatKind{"GIF", GifSuffixes, Gif87Magic, GifReader, csStructure},
    TFormatKind{"GIF", GifSuffixes, Gif89Magic, GifReader, csStructure},
    TFormatKind{"WebP", WebpSuffixes, WebpMagic, RiffReader, csHead},
    TFormatKind{"WAV", WavSuffixes, WavMagic, RiffReader, csStructure},
    TFormatKind{"AVI", AviSuffixes, AviMagic, RiffReader, csStructure},
    TFormatKind{"TIFF", TiffSuffixes, TiffLittleMagic, TiffReader, csStructure},
    TFormatKind{"TIFF", TiffSuffixes, TiffBigMagic, TiffReader, csStructure},
    TFormatKind{"BMP", BmpSuffixes, BmpMagic, BmpReader, csStructure},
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
