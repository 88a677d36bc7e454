#include "NamedHead.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace cofferly {
namespace {

struct TKnownHead {
    std::size_t At;
    std::string_view Bytes;
};

using namespace std::string_view_literals;

// How common kinds of files begin, where a misnamed file may come from.
constexpr std::array<TKnownHead, 22> KnownHeads{{
    {0, "\x89PNG"sv},
    {0, "\x1F\x8B"sv},
    {0, "%PDF"sv},
    {0, "\xFF\xD8\xFF"sv},
    {0, "GIF8"sv},
    {0, "RIFF"sv},
    {0, "BM"sv},
    {0, "II*\0"sv},
    {0, "MM\0*"sv},
    {4, "ftyp"sv},
    {0, "OggS"sv},
    {0, "fLaC"sv},
    {0, "ID3"sv},
    {0, "\x1A\x45\xDF\xA3"sv},
    {0, "7z\xBC\xAF"sv},
    {0, "Rar!"sv},
    {0, "BZh"sv},
    {0, "\xFD"
        "7zXZ"sv},
    {0, "\x28\xB5\x2F\xFD"sv},
    {0, "SQLite"sv},
    {0, "\xD0\xCF\x11\xE0"sv},
    {0, "PK"sv},
}};

bool StartsLikeAKnownKind(std::span<const std::uint8_t> head) {
    return std::any_of(KnownHeads.begin(), KnownHeads.end(), [&](const TKnownHead& known) {
        return head.size() >= known.At + known.Bytes.size() &&
               std::equal(known.Bytes.begin(), known.Bytes.end(),
                          head.begin() + static_cast<std::ptrdiff_t>(known.At),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    });
}

// How much of the head is judged as text.
constexpr std::size_t TextHead = 16;

// Whether the bytes beyond ASCII in head read as UTF-8 (a sequence cut off at head's end counts),
// or are one alone, as in text of an older 8-bit code page.
bool ReadsAsUtf8OrOneByte(std::span<const std::uint8_t> head) {
    if (std::count_if(head.begin(), head.end(), [](std::uint8_t b) { return b >= 0x80; }) <= 1)
        return true;
    for (std::size_t at = 0; at < head.size();) {
        const std::uint8_t lead = head[at++];
        const std::size_t following = lead < 0x80                    ? 0
                                      : lead >= 0xC2 && lead <= 0xDF ? 1
                                      : lead >= 0xE0 && lead <= 0xEF ? 2
                                      : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                                     : 4;
        if (following == 4)
            return false;
        for (std::size_t i = 0; i < following && at < head.size(); ++i)
            if ((head[at++] & 0xC0) != 0x80)
                return false;
    }
    return true;
}

// Text, in ASCII, UTF-8 or an 8-bit code page, or a name padded with NULs as a tar archive
// begins: every byte printable, a white space or NUL, and those beyond ASCII UTF-8 or one alone.
// Noise passes this for 16 bytes about once in 80,000.
bool StartsAsText(std::span<const std::uint8_t> head) {
    return !head.empty() && std::all_of(head.begin(), head.end(), [](std::uint8_t b) {
        return (b >= 0x20 && b != 0x7F) || b == '\t' || b == '\n' || b == '\r' || b == 0;
    }) && ReadsAsUtf8OrOneByte(head);
}

} // namespace

bool HeadShowsAWrongLockString(const TFormatKind& kind, std::span<const std::uint8_t> head) {
    std::size_t magicBytes = 0;
    std::size_t same = 0;
    for (const TMagic& magic : kind.Magic) {
        magicBytes += magic.Bytes.size();
        for (std::size_t i = 0; i < magic.Bytes.size() && magic.At + i < head.size(); ++i)
            same += static_cast<std::uint8_t>(magic.Bytes[i]) == head[magic.At + i];
    }
    if (2 * same >= magicBytes)
        return true;
    return !StartsLikeAKnownKind(head) &&
           !StartsAsText(head.first(std::min(head.size(), TextHead)));
}

} // namespace cofferly
