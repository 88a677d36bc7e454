#include "FormatList.h"

#include "TrialVerdict.h"
#include "checks/FormatRegistry.h"

#include <set>
#include <string_view>

namespace cofferly {
namespace {

// Appended piece by piece: g++ 12 at -O3 takes a string literal joined to a temporary string for
// an overlapping copy (-Wrestrict), a false alarm that fails the arm64 Release build.
// A kind of no name of its own is known by its content alone.
void AppendSuffixes(std::string& text, const TFormatKind& kind) {
    if (kind.Suffixes.empty())
        text += "by its content";
    for (std::size_t i = 0; i < kind.Suffixes.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += kind.Suffixes[i];
    }
}

// How sure the check is with --verify, in its first word: "(certain with --verify)".
void AppendVerified(std::string& text, TCatchStrength verified) {
    const std::string_view words = CatchText(verified);
    text.append(" (").append(words.substr(0, words.find(':'))).append(" with --verify)");
}

// The family's names, wrapped to the width of a terminal.
void AppendFamily(std::string& text, const TFormatKind& kind) {
    constexpr std::size_t Width = 79;
    std::string line = "    and its family:";
    for (const TFamilyName& name : kind.Family) {
        if (line.size() + 1 + name.Suffix.size() > Width) {
            text.append(line).append("\n");
            line = "     ";
        }
        line.append(" ").append(name.Suffix);
    }
    text.append(line).append("\n");
}

} // namespace

std::string FormatListText() {
    std::string text = "Kinds that unlocking gives back exactly, known by their content first and "
                       "their name second,\nand how sure their check is of a wrong lock string:\n";
    std::set<std::string_view> listed;
    for (const TFormatKind& kind : FormatKinds()) {
        if (!listed.insert(kind.Kind).second)
            continue;
        text.append("  ").append(kind.Kind).append(" (");
        AppendSuffixes(text, kind);
        text.append("): ").append(CatchText(kind.Catches));
        if (kind.CatchesVerified)
            AppendVerified(text, *kind.CatchesVerified);
        text.append("\n");
        if (!kind.Family.empty())
            AppendFamily(text, kind);
    }
    text += "Any other kind keeps the whole last block, with the lock string in the clear "
            "after its end,\nand a wrong lock string is not caught.\n";
    return text;
}

} // namespace cofferly
