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

TTrialVerdict JudgeTrial(std::string_view zipKind, const TFormatKind* formatKind, bool endSettled,
                         bool verified) {
    if (!zipKind.empty())
        return {true,
                "ok: " + std::string(zipKind) + "; " +
                    std::string(verified ? CatchText(csCheckValues) : CatchText(csStructure))};
    if (formatKind != nullptr)
        return {true, "ok: " + std::string(formatKind->Kind) + " file; " +
                          std::string(CatchText(formatKind->Catches)) +
                          (endSettled ? "" : "; its end is not settled")};
    return {false, "not judged: a kind the checks do not read, so the lock string may be wrong"};
}

} // namespace cofferly
