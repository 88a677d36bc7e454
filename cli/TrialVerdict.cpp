/*
 * Puts the outcome of a trial into words: JudgeTrial has Catches pick how strong the kind's check
 * is and CatchText phrase it, while a null kind gives a verdict that is not recognised.
 */
#include "TrialVerdict.h"

namespace cofferly {

std::string_view CatchText(TCatchStrength strength) {
    switch (strength) {
    case csCheckValues:
        return "certain: its check values agree";
    case csStructure:
        return "likely: its structure holds";
    case csSome:
        return "unsure: its structure shows some mistyped lock strings, not most";
    }
    return {};
}

// A kind without a strength of its own for verified content keeps its plain one.
TCatchStrength Catches(const TFormatKind& kind, bool verified) {
    return verified ? kind.CatchesVerified.value_or(kind.Catches) : kind.Catches;
}

TTrialVerdict JudgeTrial(const TFormatKind* kind, const std::string& noun, bool endSettled,
                         bool verified) {
    if (kind != nullptr)
        return {true, "ok: " + noun + "; " + std::string(CatchText(Catches(*kind, verified))) +
                          (endSettled ? "" : "; its end is not settled")};
    return {false, "not judged: a kind the checks do not read, so the lock string may be wrong"};
}

} // namespace cofferly
