/*
 * Makes a file name fit to be shown in a message. A first pass looks for anything unprintable, and
 * a name without it is returned as it is, even with blanks or quotes in it. Otherwise a second
 * pass builds the quoted form, switching between '...' for printable characters and $'...' for
 * escaped bytes. Both passes step by PrintableLength, so they agree on where characters begin.
 */
#include "QuotedName.h"

#include <cstdint>
#include <cstdio>

namespace cofferly {
namespace {

// The length of the printable UTF-8 character at the front of text; 0 when it is a control
// character or not valid UTF-8.
std::size_t PrintableLength(std::string_view text) {
    // text must not be empty; both callers test that before each call.
    const auto lead = static_cast<std::uint8_t>(text[0]);
    if (lead < 0x20 || lead == 0x7f)
        return 0;
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    std::uint32_t code = 0;
    // 0xc0 and 0xc1 could only begin overlong forms, and leads above 0xf4 only codes past
    // 0x10ffff, so they are refused with the stray continuation bytes.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1fu;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0fu;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[i]);
        if ((next & 0xc0u) != 0x80)
            return 0;
        // Each further byte adds six bits: 0xc3 0xa9 starts as 3 and becomes 0xe9.
        code = (code << 6) | (next & 0x3fu);
    }
    // Indexed by length: the lowest code that needs that many bytes. 0xe0 0x80 0x80 decodes to 0,
    // below 0x800, and is refused as overlong.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool valid =
        code >= smallest[length] && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff);
    const bool c1Control = code >= 0x80 && code <= 0x9f;
    return valid && !c1Control ? length : 0;
}

std::string Escaped(std::uint8_t byte) {
    switch (byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    default: {
        // Padded to three digits, the most an octal escape takes, so a digit after it cannot be
        // read as part of it.
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(byte));
        return octal;
    }
    }
}

bool AllPrintable(std::string_view name) {
    while (!name.empty()) {
        const std::size_t length = PrintableLength(name);
        if (length == 0)
            return false;
        name.remove_prefix(length);
    }
    return true;
}

} // namespace

std::string QuotedName(std::string_view name) {
    if (AllPrintable(name))
        return std::string(name);
    std::string quoted;
    // At most one of the two is true, and it tells which kind of quote is open. Neighbours of one
    // kind share their quotes: a and two tabs give 'a'$'\t\t'.
    bool inPlain = false;
    bool inEscaped = false;
    while (!name.empty()) {
        const std::size_t length = PrintableLength(name);
        if (length > 0) {
            if (inEscaped)
                quoted += '\'';
            if (!inPlain)
                quoted += '\'';
            inEscaped = false;
            inPlain = true;
            if (name[0] == '\'')
                quoted += "'\\''";
            else
                quoted.append(name.substr(0, length));
            name.remove_prefix(length);
        } else {
            if (inPlain)
                quoted += '\'';
            if (!inEscaped)
                quoted += "$'";
            inPlain = false;
            inEscaped = true;
            // Only one byte is consumed, and the next is judged afresh: the C1 control 0xc2 0x85
            // comes out as \302\205.
            quoted += Escaped(static_cast<std::uint8_t>(name[0]));
            name.remove_prefix(1);
        }
    }
    if (inPlain || inEscaped)
        quoted += '\'';
    return quoted;
}

} // namespace cofferly
