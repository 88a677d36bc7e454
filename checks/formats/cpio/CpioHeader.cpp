/*
 * Recognises a cpio header's form by its magic and turns the header into offsets counted from its
 * own start. ParseCpioHeader picks the parser for the form, the parser reads the sizes, and Laid
 * places name, data and end with the form's alignment. Only header bytes are looked at, so the
 * caller must check that name and data lie within the output.
 */
#include "CpioHeader.h"

#include "checks/ByteOrder.h"

namespace cofferly {
namespace {

constexpr std::int64_t NewHeaderSize = 110;
constexpr std::int64_t OdcHeaderSize = 76;
constexpr std::int64_t BinaryHeaderSize = 26;
// Octal, like the mode itself: 0100644 masked with this gives 0100000, a regular file.
constexpr std::int64_t FileTypeBits = 0170000;
constexpr std::int64_t RegularFile = 0100000;

// The number written in digits of base at bytes[at, at + width); nothing for any other character.
std::optional<std::int64_t> Digits(std::span<const std::uint8_t> bytes, std::size_t at,
                                   std::size_t width, int base) {
    std::int64_t value = 0;
    // The range must lie within bytes, as subspan does not check it; the parsers compare the size
    // first. The widest fields, eight hex or eleven octal digits, fit the 64-bit value.
    for (const std::uint8_t c : bytes.subspan(at, width)) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        // Also refuses characters that are digits only in a larger base, such as '8' in an octal
        // field.
        if (digit < 0 || digit >= base)
            return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// Rounds offset up to a multiple of to: 121 to 4 gives 124 / 4 * 4 = 124, and a multiple stays as
// it is.
std::int64_t Aligned(std::int64_t offset, std::int64_t to) {
    return (offset + to - 1) / to * to;
}

// Alignment counts from the header's start, not from the name's or data's. In a new form, a name
// of 11 bytes ends at 121, so data starts at 124; 5 bytes of data end at 129, which makes End 132.
TCpioEntry Laid(std::int64_t headerSize, std::int64_t nameSize, std::int64_t dataSize,
                std::int64_t align) {
    const std::int64_t dataStart = Aligned(headerSize + nameSize, align);
    return {.NameStart = headerSize,
            .NameSize = nameSize,
            .DataStart = dataStart,
            .DataSize = dataSize,
            .End = Aligned(dataStart + dataSize, align),
            .Checksum = std::nullopt};
}

std::optional<TCpioEntry> ParseNew(std::span<const std::uint8_t> bytes, bool checked) {
    if (bytes.size() < NewHeaderSize)
        return std::nullopt;
    // Thirteen fields of eight hex digits behind the magic: the mode is the second, the file size
    // the seventh, the name size the twelfth, the checksum the last.
    std::array<std::int64_t, 13> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The last field ends at 6 + 8 * 13 = 110, the size checked above.
        const std::optional<std::int64_t> field = Digits(bytes, 6 + 8 * i, 8, 16);
        if (!field)
            return std::nullopt;
        fields[i] = *field;
    }
    TCpioEntry entry = Laid(NewHeaderSize, fields[11], fields[6], 4);
    if (checked && (fields[1] & FileTypeBits) == RegularFile)
        entry.Checksum = static_cast<std::uint32_t>(fields[12]);
    return entry;
}

std::optional<TCpioEntry> ParseOdc(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < OdcHeaderSize)
        return std::nullopt;
    // Checks every character behind the magic, including fields not used here, so the dereferences
    // below cannot meet an empty result.
    for (std::size_t at = 6; at < OdcHeaderSize; ++at)
        if (!Digits(bytes, at, 1, 8))
            return std::nullopt;
    return Laid(OdcHeaderSize, *Digits(bytes, 59, 6, 8), *Digits(bytes, 65, 11, 8), 1);
}

std::optional<TCpioEntry> ParseBinary(std::span<const std::uint8_t> bytes, bool big) {
    if (bytes.size() < BinaryHeaderSize)
        return std::nullopt;
    // Returns 64 bits so that shifting the upper half by 16 cannot overflow an int. Halves of 1
    // and 2 make a size of 65538.
    const auto half = [&](std::size_t at) -> std::int64_t {
        return big ? BigEndian16(bytes, at) : LittleEndian16(bytes, at);
    };
    // The file size is two halves, the more significant first, in either byte order.
    return Laid(BinaryHeaderSize, half(20), half(22) << 16 | half(24), 2);
}

} // namespace

std::optional<TCpioForm> CpioFormOf(std::span<const std::uint8_t> head) {
    for (const TCpioForm form : {TCpioForm::cfNew, TCpioForm::cfCrc, TCpioForm::cfOdc,
                                 TCpioForm::cfBinaryLittle, TCpioForm::cfBinaryBig})
        if (HoldsMagic(CpioMagic(form), head))
            return form;
    return std::nullopt;
}

std::span<const TMagic> CpioMagic(TCpioForm form) {
    switch (form) {
    case TCpioForm::cfNew:
        return CpioNewMagic;
    case TCpioForm::cfCrc:
        return CpioCrcMagic;
    case TCpioForm::cfOdc:
        return CpioOdcMagic;
    case TCpioForm::cfBinaryLittle:
        return CpioBinaryLittleMagic;
    case TCpioForm::cfBinaryBig:
        return CpioBinaryBigMagic;
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}

std::optional<TCpioEntry> ParseCpioHeader(TCpioForm form, std::span<const std::uint8_t> bytes) {
    std::optional<TCpioEntry> entry;
    switch (form) {
    case TCpioForm::cfNew:
    case TCpioForm::cfCrc:
        entry = ParseNew(bytes, form == TCpioForm::cfCrc);
        break;
    case TCpioForm::cfOdc:
        entry = ParseOdc(bytes);
        break;
    case TCpioForm::cfBinaryLittle:
    case TCpioForm::cfBinaryBig:
        entry = ParseBinary(bytes, form == TCpioForm::cfBinaryBig);
        break;
    }
    if (entry && entry->NameSize == 0)
        return std::nullopt;
    return entry;
}

} // namespace cofferly
