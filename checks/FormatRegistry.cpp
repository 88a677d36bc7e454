/*
 * Keeps one ordered table of file kinds and answers lookups over it by leading bytes or by name.
 * Each row ties suffixes, magic fields and a catch strength to a reader, and refers to the suffix
 * arrays and reader objects defined above the table. A caller gets a row from a file's first bytes
 * or from its path, then takes the reader, the noun for messages or the key from that row. Both
 * lookups return the first row that fits, so row order decides wherever two rows could match.
 */
#include "FormatRegistry.h"

#include "engine/Naming.h"
#include "formats/BmpReader.h"
#include "formats/CompressReader.h"
#include "formats/OggReader.h"
#include "formats/PngReader.h"
#include "formats/SevenZipReader.h"
#include "formats/ar/ArReader.h"
#include "formats/bzip2/Bzip2Decoder.h"
#include "formats/bzip2/Bzip2Reader.h"
#include "formats/bzip2/Bzip2Scan.h"
#include "formats/bzip2/Bzip2StreamReader.h"
#include "formats/cab/CabReader.h"
#include "formats/cpio/CpioHeader.h"
#include "formats/cpio/CpioReader.h"
#include "formats/elf/ElfReader.h"
#include "formats/eot/EotReader.h"
#include "formats/flac/FlacReader.h"
#include "formats/gettext/MoReader.h"
#include "formats/gif/GifReader.h"
#include "formats/gzip/GzipFormat.h"
#include "formats/gzip/GzipReader.h"
#include "formats/gzip/GzipStreamReader.h"
#include "formats/icns/IcnsReader.h"
#include "formats/ico/IcoReader.h"
#include "formats/iff/IffReader.h"
#include "formats/iso/Mp4Reader.h"
#include "formats/iso9660/Iso9660Reader.h"
#include "formats/jpeg/JpegReader.h"
#include "formats/kdbx/KdbxReader.h"
#include "formats/lz4/Lz4Reader.h"
#include "formats/lzip/LzipReader.h"
#include "formats/matroska/MatroskaReader.h"
#include "formats/midi/MidiReader.h"
#include "formats/mp3/Mp3Reader.h"
#include "formats/ole/OleHeader.h"
#include "formats/ole/OleReader.h"
#include "formats/pdf/PdfReader.h"
#include "formats/pe/PeReader.h"
#include "formats/qcow2/Qcow2Reader.h"
#include "formats/rar/Rar4Reader.h"
#include "formats/rar/Rar5Reader.h"
#include "formats/riff/RiffReader.h"
#include "formats/rtf/RtfReader.h"
#include "formats/sfnt/SfntReader.h"
#include "formats/sfnt/TtcReader.h"
#include "formats/sqlite/SqliteReader.h"
#include "formats/swf/SwfReader.h"
#include "formats/tar/TarHeader.h"
#include "formats/tar/TarReader.h"
#include "formats/terminfo/TerminfoReader.h"
#include "formats/text/TextReader.h"
#include "formats/tiff/TiffReader.h"
#include "formats/type1/PfbReader.h"
#include "formats/vhd/VhdReader.h"
#include "formats/woff/Woff2Reader.h"
#include "formats/woff/WoffReader.h"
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

// N has to equal the number of suffixes listed. Too small an N doesn't compile; too large a one
// does, and leaves empty views at the end, which as text any path ends in. The rows keep spans
// over these arrays, not copies, so the arrays need static storage, which they have at namespace
// scope.
template <std::size_t N> using TSuffixes = std::array<std::string_view, N>;

// Both ZIP rows share this array. Document types that are ZIP archives inside come from
// ZipFamily() instead, because each needs its own noun and a flag for whether the name alone is
// enough. The ZIP rows are also the only ones with CatchesVerified: csStructure normally,
// csCheckValues when all contents are decoded.
constexpr TSuffixes<2> ZipSuffixes{".zip", ".zipx"};
constexpr TSuffixes<1> PngSuffixes{".png"};
// Only the end of a path is compared, so backup.tar.gz and backup.tgz both come out as gzip, the
// outer layer, and the tar inside plays no part in the name lookup. The same holds for .txz,
// .tzst, .tbz2, .tlz and .taz below.
constexpr TSuffixes<2> GzipSuffixes{".gz", ".tgz"};
constexpr TSuffixes<2> XzSuffixes{".xz", ".txz"};
constexpr TSuffixes<2> ZstdSuffixes{".zst", ".tzst"};
constexpr TSuffixes<3> Bzip2Suffixes{".bz2", ".tbz2", ".tbz"};
constexpr TSuffixes<1> PdfSuffixes{".pdf"};
constexpr TSuffixes<4> JpegSuffixes{".jpg", ".jpeg", ".jpe", ".jfif"};
constexpr TSuffixes<1> TarSuffixes{".tar"};
constexpr TSuffixes<1> SevenZipSuffixes{".7z"};
constexpr TSuffixes<1> RarSuffixes{".rar"};
// A suffix in these arrays counts by name alone: FormatKindByName returns this row for any x.db,
// whatever it holds. A suffix that other files share too often for that goes in a family list with
// ByName false.
constexpr TSuffixes<3> SqliteSuffixes{".sqlite", ".sqlite3", ".db"};
// Different document types in one container. The row has neither a noun nor a family, so KindNoun
// calls a .doc and an .msi alike "OLE file".
constexpr TSuffixes<5> OleSuffixes{".doc", ".xls", ".ppt", ".msg", ".msi"};
constexpr TSuffixes<1> RtfSuffixes{".rtf"};
// Video, audio and still-image names share one row because these files are built from the same box
// structure. The kind's name is used for all of them in messages, so photo.heic is called "MP4
// file".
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
// Used by both TIFF rows. A name can't tell the byte order, so scan.tif gives the TiffLittleMagic
// row even for a file in the other order. That does no harm to the noun, reader or strength, which
// are the same in both rows; only Magic differs.
constexpr TSuffixes<2> TiffSuffixes{".tif", ".tiff"};
constexpr TSuffixes<2> BmpSuffixes{".bmp", ".dib"};
// TrueType and OpenType go to the same reader but are kinds of their own, so each has its own
// array. With a shared one, .otf names would go to the TrueType row, which comes first.
constexpr TSuffixes<1> TrueTypeSuffixes{".ttf"};
constexpr TSuffixes<1> OpenTypeSuffixes{".otf"};
// Names that only text goes by, so that noise under them shows a wholly wrong lock string.
constexpr TSuffixes<12> TextSuffixes{".txt",  ".text", ".md",   ".csv", ".tsv", ".log",
                                     ".json", ".ini",  ".yaml", ".yml", ".srt", ".ics"};
constexpr TSuffixes<3> AiffSuffixes{".aif", ".aiff", ".aifc"};
constexpr TSuffixes<2> DjvuSuffixes{".djvu", ".djv"};
constexpr TSuffixes<4> IffSuffixes{".iff", ".ilbm", ".lbm", ".8svx"};
constexpr TSuffixes<3> MidiSuffixes{".mid", ".midi", ".kar"};
// The three SWF rows share this name but not their strength: clip.swf found by name gives the
// SwfMagic row with csSome, while a head that holds SwfZlibMagic gives csCheckValues. The strength
// is therefore more exact when the row comes from the content.
constexpr TSuffixes<1> SwfSuffixes{".swf"};
constexpr TSuffixes<1> KdbxSuffixes{".kdbx"};
constexpr TSuffixes<2> VhdSuffixes{".vhd", ".avhd"};
constexpr TSuffixes<1> Iso9660Suffixes{".iso"};
constexpr TSuffixes<2> Qcow2Suffixes{".qcow2", ".qcow"};
constexpr TSuffixes<2> TtcSuffixes{".ttc", ".otc"};
constexpr TSuffixes<1> PfbSuffixes{".pfb"};
constexpr TSuffixes<1> WoffSuffixes{".woff"};
constexpr TSuffixes<1> Woff2Suffixes{".woff2"};
constexpr TSuffixes<1> EotSuffixes{".eot"};
constexpr TSuffixes<1> IcoSuffixes{".ico"};
constexpr TSuffixes<1> CurSuffixes{".cur"};
constexpr TSuffixes<1> IcnsSuffixes{".icns"};
// A versioned library such as libz.so.1 doesn't end in .so, and programs often have no suffix at
// all, so the name lookup misses them and their magic bytes have to identify them.
constexpr TSuffixes<4> ElfSuffixes{".so", ".o", ".ko", ".elf"};
// Debian packages are ar archives on the outside, so they are read and named as such: pkg.deb is
// an "ar file" in messages.
constexpr TSuffixes<4> ArSuffixes{".a", ".deb", ".udeb", ".lib"};
constexpr TSuffixes<7> PeSuffixes{".exe", ".dll", ".sys", ".efi", ".ocx", ".cpl", ".scr"};
constexpr TSuffixes<2> LzipSuffixes{".lz", ".tlz"};
constexpr TSuffixes<1> Lz4Suffixes{".lz4"};
// Letter case is ignored in the comparison, so data.z is taken for this kind as data.Z is. Names
// in .xz or .lz don't collide with it, since the suffix includes the dot and the character before
// the Z has to be one.
constexpr TSuffixes<2> CompressSuffixes{".Z", ".taz"};
constexpr TSuffixes<1> CpioSuffixes{".cpio"};
constexpr TSuffixes<1> CabSuffixes{".cab"};
// The system's binary data files.
constexpr TSuffixes<0> TerminfoSuffixes{};
// The terminfo array above is empty, so its suffix loop in FormatKindByName runs zero times and
// such files are found by content alone. The gettext suffixes serve the rows of both byte orders.
constexpr TSuffixes<2> MoSuffixes{".mo", ".gmo"};

// There is one object per reader class, shared by the rows that name it. TFormatKind keeps a
// reference, so the readers have to be defined before Kinds and outlive it. The order here gives
// both: objects in one source file are made from top to bottom and destroyed in reverse. Read is
// const, which lets one const object serve several rows.
const TZipReader ZipReader;
const TPngReader PngReader;
// The gzip row claims check values whatever the build, while the xz, zstd and bzip2 rows ask for
// their decoder first. These four kinds are the ones with a StreamReader, so they alone can be
// followed while an output passes through a stream.
const TGzipReader GzipReader;
// The xz, zstd, bzip2 and lzip rows each set two fields from one question about the build. With
// XzDecoding() false, Catches drops from csCheckValues to csStructure and Undecoded becomes true.
// The two have to change together, or the row would claim a certainty that comes from comparing
// check values nobody compares.
const TXzReader XzReader;
// Two rows lead here, since a zstd file may begin with a normal frame or with a skippable one.
// They differ only in Magic, so a change to one row belongs in the other too.
const TZstdReader ZstdReader;
const TBzip2Reader Bzip2Reader;
const TPdfReader PdfReader;
const TJpegReader JpegReader;
const TTarReader TarReader;
const TSevenZipReader SevenZipReader;
// The two RAR rows have the same kind and suffix but different readers, so it matters how the row
// was found: a .rar name gives the Rar5Reader row, and only a head that holds Rar4Magic leads to
// Rar4Reader.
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
// Serves WebP, WAV and AVI, which the rows keep apart by magic and suffix. The strength is set per
// row, csSome for WebP and csStructure for the other two.
const TRiffReader RiffReader;
const TTiffReader TiffReader;
const TBmpReader BmpReader;
const TSfntReader SfntReader;
const TTextReader TextReader;
// Serves AIFF, DjVu and general IFF files. If the IFF row were moved above the others, its wider
// magic would fit first and an AIFF file would be reported as IFF.
const TIffReader IffReader;
const TMidiReader MidiReader;
const TSwfReader SwfReader;
const TKdbxReader KdbxReader;
const TVhdReader VhdReader;
const TIso9660Reader Iso9660Reader;
const TQcow2Reader Qcow2Reader;
const TTtcReader TtcReader;
const TPfbReader PfbReader;
const TWoffReader WoffReader;
const TWoff2Reader Woff2Reader;
const TEotReader EotReader;
// Serves both icons and cursors; their rows differ in magic, suffix and noun.
const TIcoReader IcoReader;
const TIcnsReader IcnsReader;
// Four rows lead here, two word sizes by two byte orders. A name such as module.ko gives the
// first, with Elf64LittleMagic, whatever the file's real layout.
const TElfReader ElfReader;
const TArReader ArReader;
const TPeReader PeReader;
// Without its decoder lzip falls to csSome, a step below the csStructure that xz, zstd and bzip2
// fall to.
const TLzipReader LzipReader;
// The strength goes with the magic, not with the reader: csCheckValues for Lz4Magic, but
// csStructure for Lz4LegacyMagic, because the legacy frame format carries no checksums.
const TLz4Reader Lz4Reader;
const TCompressReader CompressReader;
// Five rows lead here with three strengths: csCheckValues for the CRC form, csStructure for the
// new and odc forms, csSome for the two binary forms. By name, x.cpio gives the CpioNewMagic row
// and so csStructure.
const TCpioReader CpioReader;
const TCabReader CabReader;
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
    TFormatKind{.Kind = "lzip",
                .Suffixes = LzipSuffixes,
                .Magic = LzipMagic,
                .Reader = LzipReader,
                .Catches = LzipDecoding() ? csCheckValues : csSome,
                .Undecoded = !LzipDecoding()},
    TFormatKind{.Kind = "LZ4",
                .Suffixes = Lz4Suffixes,
                .Magic = Lz4Magic,
                .Reader = Lz4Reader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "LZ4",
                .Suffixes = Lz4Suffixes,
                .Magic = Lz4LegacyMagic,
                .Reader = Lz4Reader,
                .Catches = csStructure},
    TFormatKind{.Kind = "compress",
                .Noun = "compress (.Z) file",
                .Suffixes = CompressSuffixes,
                .Magic = CompressMagic,
                .Reader = CompressReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "cpio",
                .Noun = "cpio archive",
                .Suffixes = CpioSuffixes,
                .Magic = CpioNewMagic,
                .Reader = CpioReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "cpio",
                .Noun = "cpio archive",
                .Suffixes = CpioSuffixes,
                .Magic = CpioCrcMagic,
                .Reader = CpioReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "cpio",
                .Noun = "cpio archive",
                .Suffixes = CpioSuffixes,
                .Magic = CpioOdcMagic,
                .Reader = CpioReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "Cabinet",
                .Noun = "Microsoft Cabinet",
                .Suffixes = CabSuffixes,
                .Magic = CabMagic,
                .Reader = CabReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "cpio",
                .Noun = "cpio archive",
                .Suffixes = CpioSuffixes,
                .Magic = CpioBinaryLittleMagic,
                .Reader = CpioReader,
                .Catches = csSome},
    TFormatKind{.Kind = "cpio",
                .Noun = "cpio archive",
                .Suffixes = CpioSuffixes,
                .Magic = CpioBinaryBigMagic,
                .Reader = CpioReader,
                .Catches = csSome},
    TFormatKind{.Kind = "ELF",
                .Suffixes = ElfSuffixes,
                .Magic = Elf64LittleMagic,
                .Reader = ElfReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "ELF",
                .Suffixes = ElfSuffixes,
                .Magic = Elf64BigMagic,
                .Reader = ElfReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "ELF",
                .Suffixes = ElfSuffixes,
                .Magic = Elf32LittleMagic,
                .Reader = ElfReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "ELF",
                .Suffixes = ElfSuffixes,
                .Magic = Elf32BigMagic,
                .Reader = ElfReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "ar",
                .Suffixes = ArSuffixes,
                .Magic = ArMagic,
                .Reader = ArReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "ar",
                .Suffixes = ArSuffixes,
                .Magic = ThinArMagic,
                .Reader = ArReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "PE",
                .Suffixes = PeSuffixes,
                .Magic = PeMagic,
                .Reader = PeReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "TTC",
                .Noun = "TrueType collection",
                .Suffixes = TtcSuffixes,
                .Magic = TtcMagic,
                .Reader = TtcReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "PFB",
                .Noun = "Type 1 font (PFB)",
                .Suffixes = PfbSuffixes,
                .Magic = PfbMagic,
                .Reader = PfbReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "WOFF",
                .Noun = "WOFF font",
                .Suffixes = WoffSuffixes,
                .Magic = WoffMagic,
                .Reader = WoffReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "WOFF2",
                .Noun = "WOFF2 font",
                .Suffixes = Woff2Suffixes,
                .Magic = Woff2Magic,
                .Reader = Woff2Reader,
                .Catches = csSome},
    TFormatKind{.Kind = "EOT",
                .Noun = "embedded OpenType font",
                .Suffixes = EotSuffixes,
                .Magic = Eot1Magic,
                .Reader = EotReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "EOT",
                .Noun = "embedded OpenType font",
                .Suffixes = EotSuffixes,
                .Magic = Eot21Magic,
                .Reader = EotReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "EOT",
                .Noun = "embedded OpenType font",
                .Suffixes = EotSuffixes,
                .Magic = Eot22Magic,
                .Reader = EotReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "ICO",
                .Noun = "Windows icon",
                .Suffixes = IcoSuffixes,
                .Magic = IcoMagic,
                .Reader = IcoReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "CUR",
                .Noun = "Windows cursor",
                .Suffixes = CurSuffixes,
                .Magic = CurMagic,
                .Reader = IcoReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "ICNS",
                .Noun = "Apple icon image",
                .Suffixes = IcnsSuffixes,
                .Magic = IcnsMagic,
                .Reader = IcnsReader,
                .Catches = csStructure},
    TFormatKind{.Kind = "AIFF",
                .Suffixes = AiffSuffixes,
                .Magic = AiffMagic,
                .Reader = IffReader,
                .Catches = csSome},
    TFormatKind{.Kind = "AIFF",
                .Suffixes = AiffSuffixes,
                .Magic = AifcMagic,
                .Reader = IffReader,
                .Catches = csSome},
    TFormatKind{.Kind = "DjVu",
                .Suffixes = DjvuSuffixes,
                .Magic = DjvuMagic,
                .Reader = IffReader,
                .Catches = csSome},
    // After the forms read as kinds of their own: any other FORM.
    TFormatKind{.Kind = "IFF",
                .Suffixes = IffSuffixes,
                .Magic = IffMagic,
                .Reader = IffReader,
                .Catches = csSome},
    TFormatKind{.Kind = "MIDI",
                .Suffixes = MidiSuffixes,
                .Magic = MidiMagic,
                .Reader = MidiReader,
                .Catches = csSome},
    TFormatKind{.Kind = "SWF",
                .Noun = "Flash movie",
                .Suffixes = SwfSuffixes,
                .Magic = SwfMagic,
                .Reader = SwfReader,
                .Catches = csSome},
    TFormatKind{.Kind = "SWF",
                .Noun = "Flash movie",
                .Suffixes = SwfSuffixes,
                .Magic = SwfZlibMagic,
                .Reader = SwfReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "SWF",
                .Noun = "Flash movie",
                .Suffixes = SwfSuffixes,
                .Magic = SwfLzmaMagic,
                .Reader = SwfReader,
                .Catches = csSome},
    TFormatKind{.Kind = "KeePass",
                .Noun = "KeePass database",
                .Suffixes = KdbxSuffixes,
                .Magic = KdbxMagic,
                .Reader = KdbxReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "VHD",
                .Suffixes = VhdSuffixes,
                .Magic = VhdMagic,
                .Reader = VhdReader,
                .Catches = csCheckValues},
    TFormatKind{.Kind = "ISO9660",
                .Noun = "ISO 9660 image",
                .Suffixes = Iso9660Suffixes,
                .Magic = Iso9660Magic,
                .Reader = Iso9660Reader,
                .Catches = csSome},
    TFormatKind{.Kind = "qcow2",
                .Suffixes = Qcow2Suffixes,
                .Magic = Qcow2Magic,
                .Reader = Qcow2Reader,
                .Catches = csStructure},
    // Text has no magic bytes: it is read by its content when no kind above is, and last.
    TFormatKind{.Kind = "text",
                .Suffixes = TextSuffixes,
                .Magic = {},
                .Reader = TextReader,
                .Catches = csStructure},
};

} // namespace

// The span views the table itself, so addresses taken from it equal the pointers the lookups
// return. A kind with several magic forms appears once per row, so a list of kinds has to drop
// repeats, such as the four ELF rows. The table's initializer calls functions such as ZipFamily()
// and XzDecoding() and may run at program start, so another file's static initializers shouldn't
// depend on it.
std::span<const TFormatKind> FormatKinds() {
    return Kinds;
}

// Where a general magic and a narrower one fit the same file, the narrower row has to stand first
// in the table. Null comes back for text as well as for unknown data, so it doesn't mean that no
// reader can handle the file: TextKind() is still to be tried.
const TFormatKind* FormatKindByContent(std::span<const std::uint8_t> head) {
    const auto found = std::find_if(Kinds.begin(), Kinds.end(), [&](const TFormatKind& kind) {
        // The text row has no magic fields to compare. Without the first test, a match on zero
        // fields could hand any unrecognised head to it.
        return !kind.Magic.empty() && HoldsMagic(kind.Magic, head);
    });
    // The pointer leads into the const table, so callers may keep it for as long as the program
    // runs and must not free it.
    return found == Kinds.end() ? nullptr : &*found;
}

// Finds the row by its empty Magic, not by its position. Only one row may therefore have an empty
// Magic: a second one placed above the text row would be returned instead.
const TFormatKind& TextKind() {
    const auto text = std::find_if(Kinds.begin(), Kinds.end(),
                                   [](const TFormatKind& kind) { return kind.Magic.empty(); });
    // No test against end() is needed while the table holds the text row; without that row this
    // dereference would be invalid.
    return *text;
}

// Needs no file access, only the path, and a whole path will do because just its end is compared:
// /tmp/Photo.JPG gives the JPEG row. Among several rows of one kind the first is returned, so its
// Magic may not be the one the file holds.
const TFormatKind* FormatKindByName(std::string_view path) {
    for (const TFormatKind& kind : Kinds) {
        for (const std::string_view suffix : kind.Suffixes)
            if (EndsWithIgnoringCase(path, suffix))
                return &kind;
        // A family name with ByName false is passed over here, which leaves such a file to the
        // content lookup. KindNoun doesn't make this test.
        for (const TFamilyName& name : kind.Family)
            if (name.ByName && EndsWithIgnoringCase(path, name.Suffix))
                return &kind;
    }
    return nullptr;
}

// The family is tried before the kind's own noun, so the more specific wording wins. ByName isn't
// looked at, since the kind is already settled by now and the suffix only chooses the words.
std::string KindNoun(const TFormatKind& kind, std::string_view path) {
    for (const TFamilyName& name : kind.Family)
        if (EndsWithIgnoringCase(path, name.Suffix))
            return std::string(name.Noun);
    // A noun is used as it stands, so one in the table has to be complete, like "ZIP archive".
    // Without one, " file" is added to the kind: "PNG" becomes "PNG file".
    return kind.Noun.empty() ? std::string(kind.Kind) + " file" : std::string(kind.Noun);
}

// The key stands for a kind, not a row: both RAR rows give "rar" although their readers differ.
// Only letter case changes, so a space in Kind would end up in the key.
std::string KindKey(const TFormatKind& kind) {
    std::string key(kind.Kind);
    // std::tolower is defined only for EOF and values that fit an unsigned char, hence the
    // parameter type; a plain char may be negative for bytes above 127.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

// A file's head shows its kind by the first of the kind's magic fields: a RIFF file of a form the
// check doesn't read, or a PNG signature cut short, still starts as a known kind does.
bool StartsLikeAKnownKind(std::span<const std::uint8_t> head) {
    // This is looser than FormatKindByContent: one field is enough and row order has no effect.
    // True therefore doesn't promise that the content lookup finds a row.
    return std::any_of(Kinds.begin(), Kinds.end(), [&](const TFormatKind& kind) {
        // first(1) needs a span with at least one field, so the empty test has to stay on its
        // left; for the text row the call would be undefined.
        return !kind.Magic.empty() && HoldsMagic(kind.Magic.first(1), head);
    });
}

} // namespace cofferly
