#include "Windows1252.h"

#include <array>
#include <cstdint>

namespace cofferly {
namespace {

// The characters that Windows-1252 puts at 0x80 to 0x9F; 0 marks the five bytes it leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D), which no character turns into.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 0x98
};

constexpr char32_t NoCharacter = 0xFFFFFFFF;

// Decodes the character starting at utf8[pos] and moves pos past it. Overlong forms, surrogates,
// values beyond U+10FFFF and cut sequences give NoCharacter.
char32_t DecodeOne(std::string_view utf8, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(utf8[pos++]);
    if (lead < 0x80)
        return lead;

    std::size_t extra = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return NoCharacter;
    }

    for (; extra > 0; --extra) {
        if (pos == utf8.size())
            return NoCharacter;
        const auto next = static_cast<std::uint8_t>(utf8[pos]);
        if ((next & 0xC0) != 0x80)
            return NoCharacter;
        ++pos;
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return NoCharacter;
    return value;
}

// The Windows-1252 byte of a character, or nullopt when the code page has none for it. Character
// 0 is ASCII, so the 0 entries of the table never match.
std::optional<std::uint8_t> EncodeOne(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<std::uint8_t>(character);
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == character)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string result;
    result.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto byte = EncodeOne(DecodeOne(utf8, pos));
        if (!byte)
            return std::nullopt;
        result.push_back(static_cast<char>(*byte));
    }
    return result;
}

char32_t Windows1252ToCharacter(std::uint8_t byte) {
    const bool high = byte >= 0x80 && byte < 0xA0;
    if (high && HighControlRange[byte - 0x80] != 0)
        return HighControlRange[byte - 0x80];
    return byte;
}

} // namespace cofferly
