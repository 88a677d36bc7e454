/*
 * Decides whether an unlocked output should be a ZIP archive, and if so demands a whole one and
 * cuts the fill off. The kind comes from the name or the first bytes; the tail then gives the
 * fill's start, on which both the search for the archive and the cut depend.
 */
#include "ZipCheck.h"

#include "ZipCut.h"
#include "ZipFamily.h"
#include "ZipStructure.h"
#include "checks/OutputTail.h"
#include "engine/InOutError.h"

#include <array>
#include <optional>

namespace cofferly {
namespace {

// The kind the output is checked as, or nothing when it is not checked.
std::optional<std::string_view> KindToCheck(TFinishedOutput& output, const std::string& path) {
    const TZipKind* named = ZipKindByName(path);
    if (named != nullptr && named->ByName)
        return named->Kind;
    std::array<std::uint8_t, 4> head{};
    // An output shorter than four bytes is not checked, unless its name alone settled the kind
    // above.
    if (output.ReadAt(0, head) != head.size() || !StartsLikeZip(head))
        return std::nullopt;
    return named != nullptr ? named->Kind : ZipArchiveKind;
}

} // namespace

TZipCheck::TZipCheck(TZipCheckSettings settings) : settings_(settings) {}

void TZipCheck::Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
                      const TKeyBlock& keyBlock) {
    // Cleared first and set last, so a check that is skipped or throws leaves no kind from an
    // earlier one.
    passed_ = {};
    if (mode != lmUnlock)
        return;
    const std::optional<std::string_view> kind = KindToCheck(output, outputPath);
    if (!kind)
        return;
    const TOutputTail tail = ReadTail(output);
    const std::int64_t fillStart = FillStart(tail, keyBlock);
    const std::optional<TZipLayout> layout = FindZipArchive(output, tail, fillStart);
    if (!layout || (settings_.VerifyEntries && !EntriesIntact(output, *layout)))
        throw EInOutError::Described(
            ioNotValidArchive,
            "Not a valid " + std::string(*kind) + ": the lock string may be wrong", outputPath);
    const std::int64_t cut = ZipCut(*layout, fillStart, tail.End());
    if (cut < tail.End())
        output.CutTo(cut);
    passed_ = *kind;
}

} // namespace cofferly
