#include "NamedHead.h"

#include <algorithm>

namespace cofferly {

TFormatEnd JudgeNamedHead(const TFormatKind& kind, std::span<const std::uint8_t> head) {
    const std::span<const TFormatKind> kinds = FormatKinds();
    const bool garbled = std::any_of(kinds.begin(), kinds.end(), [&](const TFormatKind& form) {
        return form.Kind == kind.Kind && MagicGarbled(form.Magic, head);
    });
    return garbled ? TFormatEnd::Broken("magic bytes", bkMagic) : TFormatEnd::Other();
}

} // namespace cofferly
