#pragma once

#include "support/BagFormula.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace cofferly::test {

// Where the archive's last end record says it ends: after the comment of the length it declares,
// which may be more than the bytes there.
inline std::size_t DeclaredEnd(const TBytes& archive) {
    constexpr std::string_view Signature = "PK\x05\x06";
    const auto record =
        std::find_end(archive.begin(), archive.end(), Signature.begin(), Signature.end(),
                      [](std::uint8_t b, char c) { return b == static_cast<std::uint8_t>(c); });
    const auto at = static_cast<std::size_t>(record - archive.begin());
    return at + 22 + archive[at + 20] + (archive[at + 21] << 8);
}

// What unlocking the bag of archive gives up to the archive's declared end: the archive, and the
// key bytes its comment is declared to reach into, no further than the bag's last block.
inline TBytes UpToDeclaredEnd(const TBytes& archive, std::string_view lockString) {
    TBytes unlocked = ExpectedUnlocked(archive, lockString);
    unlocked.resize(std::clamp(DeclaredEnd(archive), archive.size(), unlocked.size()));
    return unlocked;
}

} // namespace cofferly::test
