#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A Windows program or library (.exe, .dll, .sys, .efi) starts with the MS-DOS header's "MZ"; the
// field at 0x3C gives where the PE signature "PE\0\0" stands.
inline constexpr std::array<TMagic, 1> PeMagic{{{0, "MZ"}}};

// A PE image: the MS-DOS header, the COFF header, the optional header with its data directories
// and the section table behind the signature, each section's raw data, the certificate table (the
// one directory that gives a file offset) and the COFF symbol and string tables where the image
// has them. A signature partly right, a new header's offset that points at no signature in a
// header that announces one, an optional header of neither form or too short for its
// directories, or a table or section outside the output is a broken structure, as the loader
// stops at it. Odd alignments, a section name or a directory none writes are flaws, and so is a
// checksum, where one is set, that agrees with neither the image's bytes nor the whole output's:
// writers that add symbols after the linker summed the file leave it stale. The image ends
// behind the furthest of its headers, its sections' raw data, its certificates and its symbols;
// bytes after it (an installer's payload) follow its end. An MS-DOS program, or one for 16-bit
// Windows or OS/2, leaves its end open.
class TPeReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
