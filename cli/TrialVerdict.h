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

// kind: what the check passed (null for nothing), called noun, with its end settled or not;
// verified: --verify decoded all.
TTrialVerdict JudgeTrial(const TFormatKind* kind, const std::string& noun, bool endSettled,
                         bool verified);

// How sure kind's check is of a wrong lock string, with all contents decoded (verified) or not.
TCatchStrength Catches(const TFormatKind& kind, bool verified);

// How sure a kind's check is of a wrong lock string, in words.
std::string_view CatchText(TCatchStrength strength);

} // namespace cofferly
