#include "NamedHead.h"

#include <algorithm>
#include <array>

namespace cofferly {
namespace {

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

// A run of NULs that a file's own structure holds, as the fields and padding of binary heads
// do: a wholly wrong lock string leaves a NUL only where its key byte equals the right one's,
// about once in 256 bytes, so never this many in a row.
constexpr std::size_t NulRun = 4;

// Whether head is noise, as a wholly wrong lock string leaves every byte: it starts neither as
// a kind the check knows nor as text, and holds no run of NULs. Files of kinds no reader knows
// (a GDBM database, an old BIFF workbook) hold such runs in their first 512 bytes.
bool IsNoise(std::span<const std::uint8_t> head) {
    constexpr std::array<std::uint8_t, NulRun> nuls{};
    return !StartsLikeAKnownKind(head) &&
           !StartsAsText(head.first(std::min(head.size(), TextHead))) &&
           std::search(head.begin(), head.end(), nuls.begin(), nuls.end()) == head.end();
}

} // namespace

TFormatEnd JudgeNamedHead(const TFormatKind& kind, std::span<const std::uint8_t> head) {
    const std::span<const TFormatKind> kinds = FormatKinds();
    const bool garbled = std::any_of(kinds.begin(), kinds.end(), [&](const TFormatKind& form) {
        return form.Kind == kind.Kind && MagicGarbled(form.Magic, head);
    });
    if (garbled)
        return TFormatEnd::Broken("magic bytes", bkMagic);
    return IsNoise(head) ? TFormatEnd::Broken("head of noise", bkSpread) : TFormatEnd::Other();
}

} // namespace cofferly
