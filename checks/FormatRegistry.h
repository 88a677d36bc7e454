#pragma once

#include "FormatReader.h"
#include "Magic.h"
#include "streams/StreamReader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cofferly {

// How sure the check is that a wrong lock string does not pass unseen, for a kind.
enum class TCatchStrength {
    csCheckValues, // check values (CRCs, checksums) spread over the file: every typo caught
    csStructure,   // sizes, offsets and markers spread over the file: most typos caught
    csSome,        // structure that catches a wholly wrong lock string and some typos, not most
};
using enum TCatchStrength;

// A name that files of a kind's family go by, and what such a file is called in messages: a .docx
// file is a ZIP archive called "Word document (ZIP)".
struct TFamilyName {
    std::string_view Suffix;
    std::string_view Noun;
    // False for a suffix that other files share (a .key file is far more often a private key
    // than a Keynote presentation): such a file is read as the kind only when its content is.
    bool ByName = true;
};

// One kind of file the check knows, declared once: its name in lists, what a file of it is called
// in messages (empty: the name and " file"), the name suffixes it goes by (compared in any letter
// case) and the family names that specialise it, the bytes it holds at fixed offsets (all of them),
// its reader, and how sure that reader is of a wrong lock string. A kind with several magic forms
// (TIFF's two byte orders) has a row for each, with the same name and reader.
struct TFormatKind {
    std::string_view Kind;
    std::string_view Noun = {};
    std::span<const std::string_view> Suffixes;
    std::span<const TFamilyName> Family = {};
    std::span<const TMagic> Magic;
    const TFormatReader& Reader;
    TCatchStrength Catches = csStructure;
    // How sure it is when every content is decoded (--verify), where that is surer.
    std::optional<TCatchStrength> CatchesVerified = std::nullopt;
    // This build lacks the library that decodes the kind's contents, so their check values are
    // not compared.
    bool Undecoded = false;
    // What follows the kind through a stream as it passes (standard output), if anything does.
    TStreamReaderMaker StreamReader = nullptr;
};

// Every row, in the order they are matched.
std::span<const TFormatKind> FormatKinds();
// The first kind whose magic bytes head holds, or null.
const TFormatKind* FormatKindByContent(std::span<const std::uint8_t> head);
// The kind without magic bytes, found by its reader alone when no other kind is: text.
const TFormatKind& TextKind();
// The first kind whose suffix, or family name read by name, path ends in, or null.
const TFormatKind* FormatKindByName(std::string_view path);
// What a file of kind named path is called in messages: "PNG file", "ZIP archive", "Word document
// (ZIP)".
std::string KindNoun(const TFormatKind& kind, std::string_view path);
// The kind's name in lower case, which names it where a word must do: the tests' samples of it,
// its fuzzing ("png", "zip", "truetype").
std::string KindKey(const TFormatKind& kind);
// Whether head starts as a kind the check knows does, whatever its name.
bool StartsLikeAKnownKind(std::span<const std::uint8_t> head);

// Enough of an output's head to match every kind's magic bytes (a tar archive's sit at 257).
inline constexpr std::size_t FormatHeadSize = 512;

} // namespace cofferly
