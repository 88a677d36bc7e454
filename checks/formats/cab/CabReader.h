#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// A Microsoft Cabinet starts with "MSCF" and four reserved NULs.
inline constexpr std::array<TMagic, 1> CabMagic{{{0, std::string_view("MSCF\0\0\0\0", 8)}}};

// A Microsoft Cabinet: its header (the cabinet's size, where the file entries start, how many
// folders and files, the reserved areas and the names of the cabinets before and after it), its
// folders and each folder's data blocks, and its file entries. The size must hold the headers,
// the counts must not be 0, every folder's blocks must lie within the cabinet with sizes that
// cabextract takes and the checksum, where it is not 0, agreeing with the block (compared as far
// as DecodeLimit allows), and every file entry must name a folder of the cabinet: anything else is
// a broken structure. The cabinet ends where its header's size says.
class TCabReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
