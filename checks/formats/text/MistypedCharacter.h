#pragma once

#include "engine/FileLayer.h"

#include <cstddef>
#include <cstdint>

namespace cofferly {

// Whether the first size bytes of output show that one or two characters of the lock string were
// mistyped. A mistyped character exclusive-ors every byte it unlocked, one in every keyPeriod, with
// the same wrong value, and text has a byte distribution of its own: spaces and letters common,
// controls rare. So the bytes are counted apart by the lock string character that unlocked them,
// and each character's counts are set against all the others': if the counts fit those far better
// once exclusive-ored with one value than as they stand (a likelihood ratio of e^20 or more), that
// character is taken for mistyped. A file with columns lined up with the key's period (lines or
// records as long as the lock string, or a power of two long) also has characters whose bytes
// differ from the rest; it is told apart by what the correction leaves: after a real typo is
// undone the characters' bytes differ no more than the same bytes dealt out at random do, after a
// column is "corrected" they still differ far more, and such a file is not judged.
bool ShowsMistypedCharacter(TFinishedOutput& output, std::int64_t size, std::size_t keyPeriod);

} // namespace cofferly
