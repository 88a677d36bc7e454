#pragma once

#include "checks/FormatRegistry.h"

#include <string>
#include <string_view>

namespace cofferly {

// What a trial (--test) of a bag found that the checks let pass: as what kind its unlocked
// content came out, and how sure that makes the lock string.
struct TTrialVerdict {
    // Whether the content came out as a kind the checks read.
    bool Recognised = false;
    std::string Text;
};

// zipKind: what the ZIP check passed (empty for nothing); formatKind: what the format check
// passed (null for nothing), with its end settled or not; verified: --verify decoded all.
TTrialVerdict JudgeTrial(std::string_view zipKind, const TFormatKind* formatKind, bool endSettled,
                         bool verified);

// How sure a kind's check is of a wrong lock string, in words.
std::string_view CatchText(TCatchStrength strength);

} // namespace cofferly
