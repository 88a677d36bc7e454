/*
 * Judges the 60 text bytes of an ar member header field by field and reports what holds, without
 * refusing anything itself. The caller weighs the results: the size and terminator decide whether
 * the walk can go on, the count of sound number fields whether this is a header at all. The number
 * fields are described by a small table of offset, width and base, so one check serves them all.
 */
#include "ArHeader.h"

#include "checks/Magic.h"

#include <algorithm>
#include <string_view>

namespace cofferly {
namespace {

struct TField {
    std::size_t At;
    std::size_t Width;
    int Base;
};

constexpr std::size_t NameWidth = 16;
constexpr TField DateField{16, 12, 10};
constexpr TField OwnerField{28, 6, 10};
constexpr TField GroupField{34, 6, 10};
constexpr TField ModeField{40, 8, 8};
constexpr TField SizeField{48, 10, 10};
constexpr std::size_t EndAt = 58;

// A number field: digits of its base, then spaces up to its width; all spaces where a writer
// leaves it blank.
bool HoldsNumber(std::span<const std::uint8_t> header, const TField& field) {
    // Digits must come first and be followed by nothing but spaces: "12  " holds, "12 4" does not,
    // nor does an 8 in the octal mode field.
    const auto bytes = header.subspan(field.At, field.Width);
    const auto digitsEnd = std::find_if(bytes.begin(), bytes.end(), [&](std::uint8_t b) {
        return b < '0' || b >= '0' + field.Base;
    });
    return std::all_of(digitsEnd, bytes.end(), [](std::uint8_t b) { return b == ' '; });
}

std::optional<std::uint64_t> DecimalOf(std::span<const std::uint8_t> header, const TField& field) {
    // A blank field passes HoldsNumber, so its leading space is tested to keep it from being read
    // as 0.
    if (!HoldsNumber(header, field) || header[field.At] == ' ')
        return std::nullopt;
    std::uint64_t value = 0;
    for (const std::uint8_t b : header.subspan(field.At, field.Width)) {
        if (b == ' ')
            break;
        value = value * 10 + (b - '0');
    }
    return value;
}

// The rest of the field must be spaces, so "/" does not match the names "//" or "/SYM64/".
bool NameIs(std::span<const std::uint8_t> header, std::string_view name) {
    return HoldsBytes(header, 0, name) &&
           std::all_of(header.begin() + static_cast<std::ptrdiff_t>(name.size()),
                       header.begin() + NameWidth, [](std::uint8_t b) { return b == ' '; });
}

} // namespace

// The header must hold at least ArHeaderSize bytes, because the fields are cut out without a
// length check.
TArHeader ParseArHeader(std::span<const std::uint8_t> header) {
    TArHeader parsed;
    parsed.Size = DecimalOf(header, SizeField);
    parsed.Terminated = HoldsBytes(header, EndAt, "`\n");
    for (const TField& field : {DateField, OwnerField, GroupField, ModeField, SizeField})
        parsed.NumberFieldsHeld += HoldsNumber(header, field);
    // Bytes from 0x80 up count as printable, so names in UTF-8 pass.
    parsed.PrintableName = std::all_of(header.begin(), header.begin() + NameWidth,
                                       [](std::uint8_t b) { return b >= 0x20 && b != 0x7F; });
    parsed.SymbolTable = NameIs(header, "/") || NameIs(header, "/SYM64/");
    parsed.WideSymbolTable = NameIs(header, "/SYM64/");
    parsed.Special = parsed.SymbolTable || NameIs(header, "//");
    return parsed;
}

} // namespace cofferly
