#pragma once

#include "FormatRegistry.h"

#include <cstdint>
#include <span>

namespace cofferly {

// What the head of an output named as kind, but not starting with kind's magic bytes, says of
// the lock string. A mistyped lock string changes one key byte in every few, so it leaves most of
// the magic bytes whole (Magic.h): broken, by its magic, when the head holds those of one of the
// kind's forms so (a RAR 4 archive's under a name that RAR 5 comes first for); a wholly wrong
// one changes every byte, so a head of noise (no known kind, no text, no run of NULs) is broken
// too. Any other head is left as
// it is, as a file of a kind no reader knows: a file of another kind under a misleading name (a
// WebP image saved as .png, a web page saved as .pdf), or of a kind the check does not know under
// a name it does (a GDBM database named .db, an old BIFF workbook named .xls), whose first bytes
// may look like noise, is no sign of a wrong lock string.
TFormatEnd JudgeNamedHead(const TFormatKind& kind, std::span<const std::uint8_t> head);

} // namespace cofferly
