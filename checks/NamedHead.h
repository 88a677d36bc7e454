#pragma once

#include "FormatRegistry.h"

#include <cstdint>
#include <span>

namespace cofferly {

// What the head of an output named as kind, but not starting with kind's magic bytes, says of
// the lock string. A mistyped lock string changes one key byte in every few, so it leaves most of
// the magic bytes whole (Magic.h); a wholly wrong one turns the head into noise. A file of another
// kind under a misleading name (a WebP image saved as .png, a web page saved as .pdf) starts with
// its own kind's bytes, or with text, and is no sign of a wrong lock string: it is left as it is.
// Broken, with what shows it, when the head shows a wrong lock string; Other when it does not.
TFormatEnd JudgeNamedHead(const TFormatKind& kind, std::span<const std::uint8_t> head);

} // namespace cofferly
