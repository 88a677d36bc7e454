#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// An ar archive (a static library, a Debian package) starts with "!<arch>\n"; a thin archive,
// whose members' data stays in files of their own, with "!<thin>\n".
inline constexpr std::array<TMagic, 1> ArMagic{{{0, "!<arch>\n"}}};
inline constexpr std::array<TMagic, 1> ThinArMagic{{{0, "!<thin>\n"}}};

// An ar archive: its member headers walked one after the other up to where the fill may start,
// each member's data padded to an even offset (in a thin archive only the symbol and name tables
// hold data), and the first symbol table's offsets compared with where members start. A member
// header that does not end with "`\n" or has no decimal size, or a member reaching past the
// output, is a broken structure, as ar stops at it; a number field or a name that is not as
// writers write them, or a symbol pointing at no member, is a flaw. The archive ends behind its
// last member, with the pad byte. Bytes that show no member header there (data appended to the
// archive) follow its end.
class TArReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
