#include "PeReader.h"

#include "PeChecksum.h"
#include "PeHeaders.h"
#include "checks/ByteOrder.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

namespace cofferly {
namespace {

constexpr std::int64_t DosHeaderSize = 64;
constexpr std::size_t NewHeaderAt = 0x3C;
constexpr std::size_t RelocationsAt = 0x18;
constexpr std::array<std::string_view, 3> OtherNewHeaders{"NE", "LE", "LX"};
constexpr std::string_view PeSignature{"PE\0\0", 4};
// How many of the signature's bytes a mistyped lock string leaves right.
constexpr int GarbledSignature = 3;
// The largest optional header: PE32+'s fixed fields and sixteen directories, with room to spare.
constexpr std::size_t LargestOptionalHeader = 0x1000;

// Whether the MS-DOS header puts its relocations behind the field that gives the new header's
// offset, as every program with a new header does; MS-DOS programs keep them earlier.
bool AnnouncesNewHeader(std::span<const std::uint8_t> dos) {
    return LittleEndian16(dos, RelocationsAt) >= DosHeaderSize;
}

// Whether the new header is one of the older programs' (16-bit Windows, OS/2, virtual drivers).
bool HoldsOtherNewHeader(std::span<const std::uint8_t> head) {
    return std::any_of(OtherNewHeaders.begin(), OtherNewHeaders.end(),
                       [&](std::string_view magic) { return HoldsBytes(head, 0, magic); });
}

int SignatureBytesRight(std::span<const std::uint8_t> bytes) {
    int right = 0;
    for (std::size_t i = 0; i < PeSignature.size() && i < bytes.size(); ++i)
        right += bytes[i] == static_cast<std::uint8_t>(PeSignature[i]);
    return right;
}

bool Aligned(std::uint64_t value, std::uint32_t alignment) {
    return alignment == 0 || value % alignment == 0;
}

// Notes the optional header's odd fields: alignments none uses, a directory reaching past the
// image.
void NoteOptionalFlaws(const TOptionalHeader& optional, std::int64_t at, TFlawSpread& flaws) {
    if (!std::has_single_bit(optional.FileAlignment) ||
        !std::has_single_bit(optional.SectionAlignment) ||
        optional.SectionAlignment < optional.FileAlignment)
        flaws.Note(at + 32, "alignment");
    if (!Aligned(optional.ImageSize, optional.SectionAlignment))
        flaws.Note(at + 56, "image size");
    for (std::size_t i = 0; i < optional.Directories.size(); ++i) {
        const TPeDirectory& directory = optional.Directories[i];
        if (i != CertificateDirectory &&
            std::uint64_t{directory.At} + directory.Size > optional.ImageSize)
            flaws.Note(at + static_cast<std::int64_t>(optional.Wide ? 112 : 96) +
                           static_cast<std::int64_t>(i * 8),
                       "data directory");
    }
}

// Notes a section's odd fields: a name none writes, raw data off the file alignment, an address
// off the section alignment or before the previous section's, relocations in an image.
void NoteSectionFlaws(const TPeSection& section, const TOptionalHeader& optional,
                      std::uint64_t previousEnd, std::int64_t at, TFlawSpread& flaws) {
    if (!section.NameHolds)
        flaws.Note(at, "section name");
    else if (section.RawSize != 0 &&
             !Aligned(section.RawAt, std::min(optional.FileAlignment, 512u)))
        flaws.Note(at, "section data alignment");
    else if (!Aligned(section.VirtualAddress, optional.SectionAlignment) ||
             section.VirtualAddress < previousEnd)
        flaws.Note(at, "section address");
    else if (section.RelocationCount != 0 || section.Relocations != 0)
        flaws.Note(at, "section relocations");
}

// The end of the COFF symbol table and the string table behind it; 0 for none, -1 where either
// lies outside the output.
std::int64_t SymbolsEnd(TFinishedOutput& output, const TCoffHeader& coff) {
    if (coff.SymbolTable == 0)
        return 0;
    const std::int64_t strings =
        std::int64_t{coff.SymbolTable} +
        std::int64_t{coff.SymbolCount} * static_cast<std::int64_t>(CoffSymbolSize);
    const std::vector<std::uint8_t> size = BytesAt(output, strings, 4);
    if (size.size() < 4)
        return -1;
    const std::int64_t end = strings + std::max<std::uint32_t>(LittleEndian32(size), 4);
    return end > output.Size() ? -1 : end;
}

} // namespace

TFormatEnd TPeReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> dos = BytesAt(output, 0, DosHeaderSize);
    if (!HoldsMagic(PeMagic, dos))
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    if (dos.size() < DosHeaderSize)
        return unsettled;
    const std::int64_t peAt = LittleEndian32(dos, NewHeaderAt);
    const std::vector<std::uint8_t> head =
        BytesAt(output, peAt, PeSignature.size() + CoffHeaderSize + LargestOptionalHeader);
    const int signature = SignatureBytesRight(head);
    if (signature >= GarbledSignature && signature < static_cast<int>(PeSignature.size()))
        return TFormatEnd::Broken("PE signature", bkMagic);
    if (signature < static_cast<int>(PeSignature.size()))
        return AnnouncesNewHeader(dos) && !HoldsOtherNewHeader(head)
                   ? TFormatEnd::Broken("new header offset", bkOnePlace)
                   : unsettled;
    if (head.size() < PeSignature.size() + CoffHeaderSize)
        return TFormatEnd::Broken("COFF header", bkOnePlace);
    const auto bytes = std::span(head);
    const TCoffHeader coff = ParseCoffHeader(bytes.subspan(PeSignature.size()));
    const std::int64_t optionalAt =
        peAt + static_cast<std::int64_t>(PeSignature.size() + CoffHeaderSize);
    TOptionalHeader optional;
    if (!ParseOptionalHeader(bytes.subspan(PeSignature.size() + CoffHeaderSize),
                             coff.OptionalHeaderSize, optional))
        return TFormatEnd::Broken("optional header", bkOnePlace);
    TFlawSpread flaws;
    NoteOptionalFlaws(optional, optionalAt, flaws);
    const std::int64_t tableAt = optionalAt + coff.OptionalHeaderSize;
    const std::vector<std::uint8_t> table =
        BytesAt(output, tableAt, std::size_t{coff.SectionCount} * PeSectionHeaderSize);
    if (table.size() < std::size_t{coff.SectionCount} * PeSectionHeaderSize)
        return TFormatEnd::Broken("section table", bkOnePlace);
    std::int64_t end = std::max<std::int64_t>(tableAt + static_cast<std::int64_t>(table.size()),
                                              optional.HeadersSize);
    std::uint64_t previousEnd = 0;
    for (std::size_t i = 0; i < coff.SectionCount; ++i) {
        const TPeSection section =
            ParsePeSection(std::span(table).subspan(i * PeSectionHeaderSize, PeSectionHeaderSize));
        const std::int64_t entryAt = tableAt + static_cast<std::int64_t>(i * PeSectionHeaderSize);
        NoteSectionFlaws(section, optional, previousEnd, entryAt, flaws);
        previousEnd = std::uint64_t{section.VirtualAddress} + section.VirtualSize;
        if (section.RawSize == 0)
            continue;
        const std::int64_t rawEnd = std::int64_t{section.RawAt} + section.RawSize;
        if (rawEnd > output.Size())
            return TFormatEnd::Broken("section outside the file", bkOnePlace);
        end = std::max(end, rawEnd);
    }
    if (optional.Directories.size() > CertificateDirectory) {
        const TPeDirectory& certificates = optional.Directories[CertificateDirectory];
        const std::int64_t certificatesEnd = std::int64_t{certificates.At} + certificates.Size;
        if (certificates.Size != 0 && certificatesEnd > output.Size())
            return TFormatEnd::Broken("certificate table", bkOnePlace);
        if (certificates.Size != 0)
            end = std::max(end, certificatesEnd);
    }
    const std::int64_t symbolsEnd = SymbolsEnd(output, coff);
    if (symbolsEnd < 0)
        return TFormatEnd::Broken("symbol table", bkOnePlace);
    end = std::max(end, symbolsEnd);
    if (end > output.Size())
        return TFormatEnd::Broken("headers outside the file", bkOnePlace);
    if (optional.Checksum != 0) {
        const std::int64_t checksumAt = optionalAt + static_cast<std::int64_t>(ChecksumAt);
        const bool agrees = PeChecksumOf(output, end, checksumAt) == optional.Checksum ||
                            (read.FillStart > end &&
                             PeChecksumOf(output, read.FillStart, checksumAt) == optional.Checksum);
        // Writers that add the symbols after the linker summed the file leave a stale
        // checksum behind, which the loader passes over but for drivers: a flaw.
        if (!agrees)
            flaws.Note(checksumAt, "checksum");
    }
    return flaws.Judge(TFormatEnd::Ends(end));
}

} // namespace cofferly
