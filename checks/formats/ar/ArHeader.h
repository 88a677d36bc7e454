#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace cofferly {

// An ar member's header: 60 bytes of text, the name (16), the date (12), the owner and group (6
// each), the mode in octal (8) and the size of the member's data in decimal (10), each padded
// with spaces, and "`\n" to end it.
inline constexpr std::size_t ArHeaderSize = 60;

struct TArHeader {
    // The size of the member's data; nothing when the field is no decimal number.
    std::optional<std::uint64_t> Size;
    // Whether the header ends with "`\n".
    bool Terminated = false;
    // How many of its number fields (date, owner, group, mode, size) hold digits and spaces as
    // they should.
    int NumberFieldsHeld = 0;
    // Whether the name is printable, and one of the special members' ("/", "//", "/SYM64/") whose
    // data a thin archive holds.
    bool PrintableName = false;
    bool Special = false;
    // Whether the name is the symbol table's, with 32-bit or 64-bit offsets.
    bool SymbolTable = false;
    bool WideSymbolTable = false;
};

TArHeader ParseArHeader(std::span<const std::uint8_t> header);

} // namespace cofferly
