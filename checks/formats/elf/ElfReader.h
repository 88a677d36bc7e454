#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>
#include <string_view>

namespace cofferly {

// An ELF file starts with "\x7F" "ELF", its class (1 for 32-bit, 2 for 64-bit), its data encoding
// (1 least significant byte first, 2 most) and the identification version 1: one magic form for
// each class and encoding.
inline constexpr std::array<TMagic, 1> Elf64LittleMagic{{{0, "\x7F"
                                                             "ELF\x02\x01\x01"}}};
inline constexpr std::array<TMagic, 1> Elf64BigMagic{{{0, "\x7F"
                                                          "ELF\x02\x02\x01"}}};
inline constexpr std::array<TMagic, 1> Elf32LittleMagic{{{0, "\x7F"
                                                             "ELF\x01\x01\x01"}}};
inline constexpr std::array<TMagic, 1> Elf32BigMagic{{{0, "\x7F"
                                                          "ELF\x01\x02\x01"}}};

// An ELF file (an executable, a shared object, a relocatable object, a core file): its header,
// the program header table and the section header table walked. A header size of neither class,
// a table entry size of another class, a table, a section or (beside a section table) a segment
// outside the output, or a name table index past the table is a broken structure, as the tools
// stop at it; odd fields in the headers are flaws that refuse the file only where they lie spread
// through it. The file ends behind the furthest of its header, its tables, its segments' bytes
// and its sections' bytes, settled where a section table or the segments say so. A core file cut
// short by its size limit, whose segments reach past its end, leaves its end open, as does a file
// with neither table.
class TElfReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
