#include "FormatRegistry.h"

#include "engine/Naming.h"
#include "formats/BmpReader.h"
#include "formats/OggReader.h"
#include "formats/PngReader.h"
#include "formats/SevenZipReader.h"
#include "formats/bzip2/Bzip2Decoder.h"
#include "formats/bzip2/Bzip2Reader.h"
#include "formats/bzip2/Bzip2Scan.h"
#include "formats/bzip2/Bzip2StreamReader.h"
#include "formats/flac/FlacReader.h"
#include "formats/gettext/MoReader.h"
#include "formats/gif/GifReader.h"
#include "formats/gzip/GzipFormat.h"
#include "formats/gzip/GzipReader.h"
#include "formats/gzip/GzipStreamReader.h"
#include "formats/iso/Mp4Reader.h"
#include "formats/jpeg/JpegReader.h"
#include "formats/matroska/MatroskaReader.h"
#include "formats/mp3/Mp3Reader.h"
#include "formats/ole/OleHeader.h"
#include "formats/ole/OleReader.h"
#include "formats/pdf/PdfReader.h"
#include "formats/rar/Rar4Reader.h"
#include "formats/rar/Rar5Reader.h"
#include "formats/riff/RiffReader.h"
#include "formats/rtf/RtfReader.h"
#include "formats/sfnt/SfntReader.h"
#include "formats/sqlite/SqliteReader.h"
#include "formats/tar/TarHeader.h"
#include "formats/tar/TarReader.h"
#include "formats/terminfo/TerminfoReader.h"
#include "formats/tiff/TiffReader.h"
#include "formats/xz/XzDecoder.h"
#include "formats/xz/XzFormat.h"
#include "formats/xz/XzReader.h"
#include "formats/xz/XzStreamReader.h"
#include "formats/zstd/ZstdDecoder.h"
#include "formats/zstd/ZstdFrames.h"
#include "formats/zstd/ZstdReader.h"
#include "formats/zstd/ZstdStreamReader.h"
#include "zip/ZipFamily.h"
#include "zip/ZipReader.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace cofferly {
namespace {

template <std::size_t N> using TSuffixes = std::array<std::string_view, N>;

constexpr TSuffixes<2> ZipSuffixes{".zip", ".zipx"};
constexpr TSuffixes<1> PngSuffixes{".png"};
constexpr TSuffixes<2> GzipSuffixes{".gz", ".tgz"};
constexpr TSuffixes<2> XzSuffixes{".xz", ".txz"};
constexpr TSuffixes<2> ZstdSuffixes{".zst", ".tzst"};
constexpr TSuffixes<3> Bzip2Suffixes{".bz2", ".tbz2", ".tbz"};
constexpr TSuffixes<1> PdfSuffixes{".pdf"};
constexpr TSuffixes<4> JpegSuffixes{".jpg", ".jpeg", ".jpe", ".jfif"};
constexpr TSuffixes<1> TarSuffixes{".tar"};
constexpr TSuffixes<1> SevenZipSuffixes{".7z"};
constexpr TSuffixes<1> RarSuffixes{".rar"};
constexpr TSuffixes<3> SqliteSuffixes{".sqlite", ".sqlite3", ".db"};
constexpr TSuffixes<5> OleSuffixes{".doc", ".xls", ".ppt", ".msg", ".msi"};
constexpr TSuffixes<1> RtfSuffixes{".rtf"};
constexpr TSuffixes<8> Mp4Suffixes{".mp4",  ".m4a",  ".m4v",  ".mov",
                                   ".heic", ".heif", ".avif", ".3gp"};
constexpr TSuffixes<5> OggSuffixes{".ogg", ".oga", ".ogv", ".opus", ".spx"};
constexpr TSuffixes<1> Mp3Suffixes{".mp3"};
constexpr TSuffixes<1> FlacSuffixes{".flac"};
constexpr TSuffixes<3> MatroskaSuffixes{".mkv", ".mka", ".webm"};
constexpr TSuffixes<1> GifSuffixes{".gif"};
constexpr TSuffixes<1> WebpSuffixes{".webp"};
constexpr TSuffixes<1> WavSuffixes{".wav"};
constexpr TSuffixes<1> AviSuffixes{".avi"};
constexpr TSuffixes<2> TiffSuffixes{".tif", ".tiff"};
constexpr TSuffixes<2> BmpSuffixes{".bmp", ".dib"};
constexpr TSuffixes<1> TrueTypeSuffixes{".ttf"};
constexpr TSuffixes<1> OpenTypeSuffixes{".otf"};
// The system's binary data files.
constexpr TSuffixes<0> TerminfoSuffixes{};
constexpr TSuffixes<2> MoSuffixes{".mo", ".gmo"};

const TZipReader ZipReader;
const TPngReader PngReader;
const TGzipReader GzipReader;
const TXzReader XzReader;
const TZstdReader ZstdReader;
const TBzip2Reader Bzip2Reader;
const TPdfReader PdfReader;
const TJpegReader JpegReader;
const TTarReader TarReader;
const TSevenZipReader SevenZipReader;
const TRar5Reader Rar5Reader;
const TRar4Reader Rar4Reader;
const TSqliteReader SqliteReader;
const TOleReader OleReader;
const TRtfReader RtfReader;
const TMp4Reader Mp4Reader;
const TOggReader OggReader;
const TMatroskaReader MatroskaReader;
const TMp3Reader Mp3Reader;
const TFlacReader FlacReader;
const TGifReader GifReader;
const TRiffReader RiffReader;
const TTiffReader TiffReader;
const TBmpReader BmpReader;
const TSfntReader SfntReader;
// The system's binary data files.
const TTerminfoReader TerminfoReader;
const TMoReader MoReader;

// The kinds the check reads: a new kind is its reader, one row here and a sample for the tests.
// A kind whose contents a library decodes has its check values compared only where the build has
// that library; without, its headers alone judge the lock string.
const std::array Kinds{
    TFormatKind{.Kind = ZipKind,
                .Noun = "ZIP archive",
                .Suffixes = ZipSuffixes,
                .Family = ZipFamily(),
                .Magic = ZipMagic,
                .Reader = ZipReader,
                .Catches = csStructure,
                .CatchesVerified = csCheckValues},
    TFormatKind{.Kind = ZipKind,
                .Noun = "ZIP archive",
                .Suffixes = ZipSuffixes,
                .Family = ZipFamily(),
                .Magic = EmptyZipMagic,
                .Reader = ZipReader,
                .Catches = csStructure,
                .CatchesVerified = csCheckValues},
    TFormatKind{.Kind = "PNG",
                .Suffixes = PngSuffixes,
                .Magic = PngMagic,
                .Reader = PngReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "gzip",
                .Suffixes = GzipSuffixes,
                .Magic = GzipMagic,
                .Reader = GzipReader,
                .Catches = csCheckValues,
                .StreamReader = MakeGzipStreamReader},
    TFormatKind{.Kind = "xz",
                .Suffixes = XzSuffixes,
                .Magic = XzMagic,
                .Reader = XzReader,
                .Catches = XzDecoding() ? csCheckValues : csStructure,
                .Undecoded = !XzDecoding(),
                .StreamReader = MakeXzStreamReader},
    TFormatKind{.Kind = "zstd",
                .Suffixes = ZstdSuffixes,
                .Magic = ZstdMagic,
                .Reader = ZstdReader,
                .Catches = ZstdDecoding() ? csCheckValues : csStructure,
                .Undecoded = !ZstdDecoding(),
                .StreamReader = MakeZstdStreamReader},
    TFormatKind{.Kind = "zstd",
                .Suffixes = ZstdSuffixes,
                .Magic = ZstdSkippableMagic,
                .Reader = ZstdReader,
                .Catches = ZstdDecoding() ? csCheckValues : csStructure,
                .Undecoded = !ZstdDecoding(),
                .StreamReader = MakeZstdStreamReader},
    TFormatKind{.Kind = "bzip2",
                .Suffixes = Bzip2Suffixes,
                .Magic = Bzip2Magic,
                .Reader = Bzip2Reader,
                .Catches = Bzip2Decoding() ? csCheckValues : csStructure,
                .Undecoded = !Bzip2Decoding(),
                .StreamReader = MakeBzip2StreamReader},
    TFormatKind{.Kind = "PDF",
                .Suffixes = PdfSuffixes,
                .Magic = PdfMagic,
                .Reader = PdfReader,
                .Catches = csSome},
    TFormatKind{.Kind = "JPEG",
                .Suffixes = JpegSuffixes,
                .Magic = JpegMagic,
                .Reader = JpegReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "tar",
                .Suffixes = TarSuffixes,
                .Magic = TarPosixMagic,
                .Reader = TarReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "tar",
                .Suffixes = TarSuffixes,
                .Magic = TarGnuMagic,
                .Reader = TarReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "7z",
                .Suffixes = SevenZipSuffixes,
                .Magic = SevenZipMagic,
                .Reader = SevenZipReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "RAR",
                .Suffixes = RarSuffixes,
                .Magic = Rar5Magic,
                .Reader = Rar5Reader,
                .Catches = csStructure},
    TFormatKind{.Kind = "RAR",
                .Suffixes = RarSuffixes,
                .Magic = Rar4Magic,
                .Reader = Rar4Reader,
                .Catches = csStructure},
    TFormatKind{.Kind = "SQLite",
                .Suffixes = SqliteSuffixes,
                .Magic = SqliteMagic,
                .Reader = SqliteReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "OLE",
                .Suffixes = OleSuffixes,
                .Magic = OleMagic,
                .Reader = OleReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "RTF",
                .Suffixes = RtfSuffixes,
                .Magic = RtfMagic,
                .Reader = RtfReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "MP4",
                .Suffixes = Mp4Suffixes,
                .Magic = Mp4Magic,
                .Reader = Mp4Reader,
                .Catches = csStructure},
    TFormatKind{.Kind = "Ogg",
                .Suffixes = OggSuffixes,
                .Magic = OggMagic,
                .Reader = OggReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "Matroska",
                .Suffixes = MatroskaSuffixes,
                .Magic = MatroskaMagic,
                .Reader = MatroskaReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "MP3",
                .Suffixes = Mp3Suffixes,
                .Magic = Mp3Magic,
                .Reader = Mp3Reader,
                .Catches = csStructure},
    TFormatKind{.Kind = "FLAC",
                .Suffixes = FlacSuffixes,
                .Magic = FlacMagic,
                .Reader = FlacReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "GIF",
                .Suffixes = GifSuffixes,
                .Magic = Gif87Magic,
                .Reader = GifReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "GIF",
                .Suffixes = GifSuffixes,
                .Magic = Gif89Magic,
                .Reader = GifReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "WebP",
                .Suffixes = WebpSuffixes,
                .Magic = WebpMagic,
                .Reader = RiffReader,
                .Catches = csSome},
    TFormatKind{.Kind = "WAV",
                .Suffixes = WavSuffixes,
                .Magic = WavMagic,
                .Reader = RiffReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "AVI",
                .Suffixes = AviSuffixes,
                .Magic = AviMagic,
                .Reader = RiffReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "TIFF",
                .Suffixes = TiffSuffixes,
                .Magic = TiffLittleMagic,
                .Reader = TiffReader,
                .Catches = csSome},
    TFormatKind{.Kind = "TIFF",
                .Suffixes = TiffSuffixes,
                .Magic = TiffBigMagic,
                .Reader = TiffReader,
                .Catches = csSome},
    TFormatKind{.Kind = "BMP",
                .Suffixes = BmpSuffixes,
                .Magic = BmpMagic,
                .Reader = BmpReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "TrueType",
                .Suffixes = TrueTypeSuffixes,
                .Magic = TrueTypeMagic,
                .Reader = SfntReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "TrueType",
                .Suffixes = TrueTypeSuffixes,
                .Magic = AppleTrueTypeMagic,
                .Reader = SfntReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "OpenType",
                .Suffixes = OpenTypeSuffixes,
                .Magic = OpenTypeMagic,
                .Reader = SfntReader,
                .Catches = csCheckValues},
    // The system's binary data files.
    TFormatKind{.Kind = "terminfo",
                .Suffixes = TerminfoSuffixes,
                .Magic = TerminfoMagic,
                .Reader = TerminfoReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "terminfo",
                .Suffixes = TerminfoSuffixes,
                .Magic = Terminfo32Magic,
                .Reader = TerminfoReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "gettext",
                .Suffixes = MoSuffixes,
                .Magic = MoLittleMagic,
                .Reader = MoReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "gettext",
                .Suffixes = MoSuffixes,
                .Magic = MoBigMagic,
                .Reader = MoReader,
                .Catches = csStructure},
};

} // namespace

std::span<const TFormatKind> FormatKinds() {
    return Kinds;
}

const TFormatKind* FormatKindByContent(std::span<const std::uint8_t> head) {
    const auto found = std::find_if(Kinds.begin(), Kinds.end(), [&](const TFormatKind& kind) {
        return HoldsMagic(kind.Magic, head);
    });
    return found == Kinds.end() ? nullptr : &*found;
}

const TFormatKind* FormatKindByName(std::string_view path) {
    for (const TFormatKind& kind : Kinds) {
        for (const std::string_view suffix : kind.Suffixes)
            if (EndsWithIgnoringCase(path, suffix))
                return &kind;
        for (const TFamilyName& name : kind.Family)
            if (name.ByName && EndsWithIgnoringCase(path, name.Suffix))
                return &kind;
    }
    return nullptr;
}

std::string KindNoun(const TFormatKind& kind, std::string_view path) {
    for (const TFamilyName& name : kind.Family)
        if (EndsWithIgnoringCase(path, name.Suffix))
            return std::string(name.Noun);
    return kind.Noun.empty() ? std::string(kind.Kind) + " file" : std::string(kind.Noun);
}

std::string KindKey(const TFormatKind& kind) {
    std::string key(kind.Kind);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// A file's head shows its kind by the first of the kind's magic fields: a RIFF file of a form the
// check doesn't read, or a PNG signature cut short, still starts as a known kind does.
bool StartsLikeAKnownKind(std::span<const std::uint8_t> head) {
    return std::any_of(Kinds.begin(), Kinds.end(), [&](const TFormatKind& kind) {
        return HoldsMagic(kind.Magic.first(1), head);
    });
}

} // namespace cofferly
