#include "TarHeader.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

constexpr std::size_t ChecksumAt = 148;
constexpr std::size_t ChecksumLength = 8;
constexpr std::size_t SizeAt = 124;
constexpr std::size_t SizeLength = 12;
constexpr std::size_t SparseExtendedAt = 482;
constexpr std::size_t ExtensionExtendedAt = 504;
// The name both forms' magic fields start with: the POSIX field up to its NUL.
constexpr TMagic Ustar{TarPosixMagic[0].At,
                       TarPosixMagic[0].Bytes.substr(0, TarPosixMagic[0].Bytes.find('\0'))};
static_assert(TarGnuMagic[0].At == Ustar.At && TarGnuMagic[0].Bytes.starts_with(Ustar.Bytes));
constexpr std::uint8_t Base256Positive = 0x80;
constexpr std::uint64_t MaxSize = std::uint64_t{1} << 62;
constexpr std::size_t NumericFieldsAt = 100;
constexpr std::size_t NumericFieldsEnd = ChecksumAt + ChecksumLength;
// Of the 56 bytes of numeric fields (mode, owner, group, size, time, checksum), a header holds
// about 46 digits, and each field ends in a NUL or a space: a lock string of n characters changes
// about 56 / n of those bytes.
constexpr std::size_t LeastOctalBytes = 40;
constexpr std::size_t LeastDigits = 24;
constexpr std::array<std::size_t, 6> FieldLastBytes{107, 115, 123, 135, 147, 155};
constexpr std::size_t LeastFieldsEnded = 4;

bool IsOctalDigit(std::uint8_t byte) {
    return byte >= '0' && byte <= '7';
}

bool IsFieldEnd(std::uint8_t byte) {
    return byte == 0 || byte == ' ';
}

// An octal number as tar writes it: leading spaces, digits, then a NUL or a space or the field's
// end; nothing without digits or with anything else in it.
std::optional<std::uint64_t> Octal(std::span<const std::uint8_t> field) {
    std::size_t at = 0;
    while (at < field.size() && field[at] == ' ')
        ++at;
    const std::size_t digitsAt = at;
    std::uint64_t value = 0;
    for (; at < field.size() && IsOctalDigit(field[at]); ++at) {
        if (value >= MaxSize)
            return std::nullopt;
        value = value << 3 | static_cast<std::uint64_t>(field[at] - '0');
    }
    if (at == digitsAt || (at < field.size() && !IsFieldEnd(field[at])))
        return std::nullopt;
    return value;
}

std::optional<std::uint64_t> Base256(std::span<const std::uint8_t> field) {
    std::uint64_t value = 0;
    for (const std::uint8_t byte : field.subspan(1)) {
        if (value >= MaxSize >> 8)
            return std::nullopt;
        value = value << 8 | byte;
    }
    return value;
}

} // namespace

bool TTarHeader::ChecksumMatches(std::span<const std::uint8_t> block) {
    const std::optional<std::uint64_t> stored = Octal(block.subspan(ChecksumAt, ChecksumLength));
    if (!stored)
        return false;
    std::uint64_t unsignedSum = ' ' * ChecksumLength;
    std::int64_t signedSum = ' ' * ChecksumLength;
    for (std::size_t at = 0; at < block.size(); ++at) {
        if (at >= ChecksumAt && at < ChecksumAt + ChecksumLength)
            continue;
        unsignedSum += block[at];
        signedSum += static_cast<std::int8_t>(block[at]);
    }
    return *stored == unsignedSum || static_cast<std::int64_t>(*stored) == signedSum;
}

std::optional<std::uint64_t> TTarHeader::Size(std::span<const std::uint8_t> block) {
    const auto field = block.subspan(SizeAt, SizeLength);
    if (field[0] == Base256Positive)
        return Base256(field);
    return Octal(field);
}

bool TTarHeader::HasSparseExtension(std::span<const std::uint8_t> block) {
    return block[SparseExtendedAt] != 0;
}

bool TTarHeader::ExtensionContinues(std::span<const std::uint8_t> block) {
    return block[ExtensionExtendedAt] != 0;
}

bool TTarHeader::HasUstarMagic(std::span<const std::uint8_t> block) {
    return HoldsBytes(block, Ustar.At, Ustar.Bytes);
}

bool TTarHeader::HasOctalFields(std::span<const std::uint8_t> block) {
    const auto fields = block.subspan(NumericFieldsAt, NumericFieldsEnd - NumericFieldsAt);
    const auto digits = std::count_if(fields.begin(), fields.end(), IsOctalDigit);
    const auto octal = std::count_if(fields.begin(), fields.end(), [](std::uint8_t b) {
        return IsOctalDigit(b) || IsFieldEnd(b);
    });
    const auto ended = std::count_if(FieldLastBytes.begin(), FieldLastBytes.end(),
                                     [&](std::size_t at) { return IsFieldEnd(block[at]); });
    return static_cast<std::size_t>(digits) >= LeastDigits &&
           static_cast<std::size_t>(octal) >= LeastOctalBytes &&
           static_cast<std::size_t>(ended) >= LeastFieldsEnded;
}

} // namespace cofferly
