#include "FormatList.h"

#include "TrialVerdict.h"
#include "checks/FormatRegistry.h"

#include <set>
#include <string_view>

namespace cofferly {
namespace {

// Appended piece by piece: g++ 12 at -O3 takes a string literal joined to a temporary string for
// an overlapping copy (-Wrestrict), a false alarm that fails the arm64 Release build.
void AppendSuffixes(std::string& text, const TFormatKind& kind) {
    for (std::size_t i = 0; i < kind.Suffixes.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += kind.Suffixes[i];
    }
}

} // namespace

std::string FormatListText() {
    std::string text = "Kinds that unlocking gives back exactly, known by their content first and "
                       "their name second,\nand how sure their check is of a wrong lock string:\n";
    text += "  ZIP archive and its family (.zip .docx .odt .epub .jar ...): "
            "likely: its structure holds (certain with --verify)\n";
    std::set<std::string_view> listed;
    for (const TFormatKind& kind : FormatKinds()) {
        if (!listed.insert(kind.Kind).second)
            continue;
        text.append("  ").append(kind.Kind).append(" (");
        AppendSuffixes(text, kind);
        text.append("): ").append(CatchText(kind.Catches)).append("\n");
    }
    text += "Any other kind keeps the whole last block, with the lock string in the clear "
            "after its end,\nand a wrong lock string is not caught.\n";
    return text;
}

} // namespace cofferly
