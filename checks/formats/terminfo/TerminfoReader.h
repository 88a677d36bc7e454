#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>
#include <string_view>

namespace cofferly {

// A compiled terminfo entry starts with its magic number, 0432 for 16-bit numbers or 01036 for
// 32-bit ones, little-endian. The boolean and number counts that follow never reach 256, so their
// high bytes are 0 and belong to the magic.
inline constexpr std::array<TMagic, 3> TerminfoMagic{
    {{0, "\x1A\x01"}, {5, std::string_view("\0", 1)}, {7, std::string_view("\0", 1)}}};
inline constexpr std::array<TMagic, 3> Terminfo32Magic{
    {{0, "\x1E\x02"}, {5, std::string_view("\0", 1)}, {7, std::string_view("\0", 1)}}};

// A compiled terminfo entry, as tic writes it: the header's six counts, the names, the booleans
// (and a pad byte to an even offset), the numbers, the string offsets and the string table; then,
// where bytes follow before the fill, the extended section with its own header of five counts and
// the same tables, whose string table holds the capabilities' values and then their names.
// Broken, as the terminal library refuses them: a negative count, tables past the output or past
// the largest entry the library reads, names that are not printable or not ended by a NUL, a
// boolean other than 0 or 1, a number below -2 (absent and cancelled), a string offset outside its
// table or a string without its NUL. A string that does not start where another ends, a pad byte
// that is not 0 and an extended string count that disagrees with the offsets are flaws. The entry
// ends behind its last table.
class TTerminfoReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
