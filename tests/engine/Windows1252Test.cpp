/*
 * Checks the conversion of UTF-8 text to Windows-1252 bytes and the decoding of one such byte back
 * to its character. Two tables of hand-written byte strings cover chosen conversions and refusals,
 * where a refusal is an empty optional for the whole text. The remaining tests sweep ranges of
 * characters or bytes instead: EncodeUtf8 builds the UTF-8 input from a code point, and the result
 * is compared with a count, with the code itself or with the starting byte.
 */
#include "engine/Windows1252.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using cofferly::Utf8ToWindows1252;

// Both texts are std::string because one row holds a NUL: a plain char pointer would end "a\0b"
// after its first character, while the string built with length 3 keeps all of it.
struct TConvertedCase {
    const char* name;
    std::string utf8;
    std::string expected;
};

// The bytes follow the published Windows-1252 code page.
const std::vector<TConvertedCase> ConvertedCases = {
    {"empty text", "", ""},
    {"plain ASCII", "Hello, World! 12345", "Hello, World! 12345"},
    {"ASCII controls and DEL", "\t\x01\x1f\x7f", "\t\x01\x1f\x7f"},
    {"a NUL inside the text", std::string("a\0b", 3), std::string("a\0b", 3)},
    {"no-break space", "\xc2\xa0", "\xa0"},
    {"Latin-1 letters", "p\xc3\xa4ssw\xc3\xb6rd", "p\xe4ssw\xf6rd"},
    {"last Latin-1 character", "\xc3\xbf", "\xff"},
    {"euro sign", "\xe2\x82\xac", "\x80"},
    {"low single quote", "\xe2\x80\x9a", "\x82"},
    {"f with hook", "\xc6\x92", "\x83"},
    {"ellipsis", "\xe2\x80\xa6", "\x85"},
    {"modifier circumflex", "\xcb\x86", "\x88"},
    {"S caron", "\xc5\xa0", "\x8a"},
    {"Z caron", "\xc5\xbd", "\x8e"},
    {"left single quote", "\xe2\x80\x98", "\x91"},
    {"em dash", "\xe2\x80\x94", "\x97"},
    {"small tilde", "\xcb\x9c", "\x98"},
    {"trade mark", "\xe2\x84\xa2", "\x99"},
    {"z caron", "\xc5\xbe", "\x9e"},
    {"Y diaeresis", "\xc5\xb8", "\x9f"},
    {"mixed text",
     "\xe2\x82\xac"
     "5 \xe2\x80\x93 caf\xc3\xa9",
     "\x80"
     "5 \x96 caf\xe9"},
};

TEST(Windows1252, RepresentableText_ConvertsToOneBytePerCharacter) {
    for (const auto& c : ConvertedCases) {
        SCOPED_TRACE(c.name);
        const auto result = Utf8ToWindows1252(c.utf8);
        // The assertion must come before the dereference below, which is undefined on an empty
        // optional. It ends the whole test, so rows after a refused one do not run.
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.expected);
    }
}

struct TRefusedCase {
    const char* name;
    std::string utf8;
};

// Two sorts of input are refused: valid characters that have no byte in the code page, and
// malformed UTF-8. The overlong rows would pass for ordinary characters if only their payload bits
// were read: C0 AF carries 0x2F, a slash, and E0 83 A9 carries 0xE9, e acute. The "secret" row
// shows that a convertible beginning is not returned on its own.
const std::vector<TRefusedCase> RefusedCases = {
    {"CJK character", "\xe6\x97\xa5"},
    {"arrow after valid text", "secret\xe2\x86\x92"},
    {"emoji", "\xf0\x9f\x98\x80"},
    {"A macron, just past Latin-1", "\xc4\x80"},
    {"C1 control U+0080", "\xc2\x80"},
    {"C1 control U+0081 (undefined byte)", "\xc2\x81"},
    {"C1 control U+008D (undefined byte)", "\xc2\x8d"},
    {"C1 control U+008F (undefined byte)", "\xc2\x8f"},
    {"C1 control U+0090 (undefined byte)", "\xc2\x90"},
    {"C1 control U+009D (undefined byte)", "\xc2\x9d"},
    {"lone continuation byte", "\x80"},
    {"lead byte at the end", "abc\xc3"},
    {"lead byte before ASCII", "\xc3("},
    {"cut three-byte sequence", "\xe2\x82"},
    {"cut four-byte sequence", "\xf0\x9f\x98"},
    {"overlong slash in two bytes", "\xc0\xaf"},
    {"overlong NUL in two bytes", "\xc0\x80"},
    {"overlong e acute in three bytes", "\xe0\x83\xa9"},
    {"overlong in four bytes", "\xf0\x80\x80\xaf"},
    {"high surrogate", "\xed\xa0\x80"},
    {"low surrogate", "\xed\xbf\xbf"},
    {"beyond U+10FFFF", "\xf4\x90\x80\x80"},
    {"five-byte form", "\xf8\x88\x80\x80\x80"},
    {"byte FE", "\xfe"},
    {"byte FF", "\xff"},
    {"Windows-1252 bytes given as if UTF-8", "caf\xe9"},
};

TEST(Windows1252, CharacterOutsideCodePageOrInvalidUtf8_GivesNothing) {
    for (const auto& c : RefusedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Utf8ToWindows1252(c.utf8).has_value());
    }
}

// Expects a code point of at most 0x10FFFF and checks nothing: a surrogate would be encoded like
// any three-byte character. For U+20AC the top four bits give E2, the middle six 82 and the low
// six AC, the same bytes as in the euro row above.
std::string EncodeUtf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // The lead byte has room for five bits and the second byte for six, hence the limit of
        // 0x800. U+00E9 gives C3 A9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Every character of Unicode is tried: each of the 251 defined bytes must come from exactly one
// character, and the five undefined bytes from none, so no two typed texts give the same key.
TEST(Windows1252, EveryDefinedByte_ComesFromExactlyOneCharacter) {
    // Counts, for each byte value, the characters that converted to it; the braces set all counts
    // to zero.
    std::array<int, 256> producers{};
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates are no characters, and their three-byte form is malformed UTF-8, which the
        // table of refused cases covers.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const auto result = Utf8ToWindows1252(EncodeUtf8(c));
        // A refusal is no failure here: nearly all of Unicode has no byte in this code page.
        if (!result)
            continue;
        ASSERT_EQ(result->size(), 1u) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        // The cast comes before the indexing because char may be signed: byte 0x80 would otherwise
        // be -128 and index outside the array.
        ++producers[static_cast<std::uint8_t>((*result)[0])];
    }
    for (int byte = 0; byte < 256; ++byte) {
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        // A count of 0 on a defined byte means that no character reaches it, and 2 means that two
        // characters collide on it.
        EXPECT_EQ(producers[byte], undefined ? 0 : 1) << "byte 0x" << std::hex << byte;
    }
}

// The sweep above only counts, so two bytes swapped with each other would still pass it; this test
// ties each character from U+00A0 to U+00FF to its own byte.
TEST(Windows1252, LatinOneCharacters_KeepTheirCodeAsByte) {
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        const auto result = Utf8ToWindows1252(EncodeUtf8(c));
        ASSERT_TRUE(result.has_value()) << "U+" << std::hex << static_cast<std::uint32_t>(c);
        // Without the cast a signed char holding 0xE4 would be widened to 0xFFFFFFE4 and differ
        // from U+00E4.
        EXPECT_EQ(static_cast<std::uint8_t>((*result)[0]), c);
    }
}

// Decoding is the inverse of encoding on every defined byte; the undefined ones read as the C1
// control of their own number, which does not encode back.
TEST(Windows1252, EveryDefinedByte_DecodesToTheCharacterThatEncodesToIt) {
    // The counter is an int because an eight-bit one would wrap from 255 to 0 and the loop would
    // not end.
    for (int byte = 0; byte < 256; ++byte) {
        const auto b = static_cast<std::uint8_t>(byte);
        const char32_t c = cofferly::Windows1252ToCharacter(b);
        const bool undefined =
            byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
        const auto encoded = Utf8ToWindows1252(EncodeUtf8(c));
        if (undefined) {
            EXPECT_EQ(c, static_cast<char32_t>(byte));
            EXPECT_FALSE(encoded.has_value()) << "byte 0x" << std::hex << byte;
        } else {
            ASSERT_TRUE(encoded.has_value()) << "byte 0x" << std::hex << byte;
            // The string is built from a count and a character, so byte 0 gives a text of one NUL
            // rather than an empty one.
            EXPECT_EQ(*encoded, std::string(1, static_cast<char>(b)));
        }
    }
}

} // namespace
