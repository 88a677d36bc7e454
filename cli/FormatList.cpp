#include "FormatList.h"

#include "TrialVerdict.h"
#include "checks/FormatRegistry.h"

#include <set>
#include <string_view>

namespace cofferly {
namespace {

std::string Suffixes(const TFormatKind& kind) {
    std::string text;
    for (const std::string_view suffix : kind.Suffixes)
        text += (text.empty() ? "" : " ") + std::string(suffix);
    return text;
}

} // namespace

std::string FormatListText() {
    std::string text = "Kinds that unlocking gives back exactly, known by their content first and "
                       "their name second,\nand how sure their check is of a wrong lock string:\n";
    text += "  ZIP archive and its family (.zip .docx .odt .epub .jar ...): "
            "likely: its structure holds (certain with --verify)\n";
    std::set<std::string_view> listed;
    for (const TFormatKind& kind : FormatKinds())
        if (listed.insert(kind.Kind).second)
            text += "  " + std::string(kind.Kind) + " (" + Suffixes(kind) +
                    "): " + std::string(CatchText(kind.Catches)) + "\n";
    text += "Any other kind keeps the whole last block, with the lock string in the clear "
            "after its end,\nand a wrong lock string is not caught.\n";
    return text;
}

} // namespace cofferly
