#include "FormatCheck.h"

#include "FormatCut.h"
#include "FormatRegistry.h"
#include "NamedHead.h"
#include "OutputBytes.h"
#include "OutputTail.h"
#include "checks/zip/ZipFamily.h"
#include "engine/InOutError.h"

#include <string>
#include <string_view>

namespace cofferly {
namespace {

std::string_view CutFinding(const TFormatEnd& end, std::int64_t cut, std::int64_t fillStart,
                            std::int64_t size) {
    if (cut == size && cut > fillStart)
        return "end not settled, whole last block kept";
    if (end.End < fillStart)
        return "data after its end kept, cut where the fill starts";
    return "cut where it ends";
}

} // namespace

void TFormatCheck::Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
                         const TKeyBlock& keyBlock) {
    finding_.clear();
    passed_ = nullptr;
    if (mode != lmUnlock)
        return;
    const std::vector<std::uint8_t> head = BytesAt(output, 0, FormatHeadSize);
    const TFormatKind* kind = FormatKindByContent(head);
    const bool byName = kind == nullptr;
    // Content that starts like a ZIP archive is the ZIP check's, whatever the name says.
    if (byName && !StartsLikeZip(head))
        kind = FormatKindByName(outputPath);
    if (kind == nullptr)
        return;
    const TOutputTail tail = ReadTail(output);
    const std::int64_t fillStart = FillStart(tail, keyBlock);
    const TFormatEnd end =
        kind->Reader.Read(output, {.FillStart = fillStart, .Verify = settings_.Verify});
    if (end.Verdict == fvOther && byName && !HeadShowsAWrongLockString(*kind, head)) {
        finding_ = "named as a " + std::string(kind->Kind) +
                   " file but another kind by its content: whole last block kept";
        return;
    }
    if (end.Verdict == fvBroken || (end.Verdict == fvOther && byName))
        throw EInOutError::Described(ioNotValidFormat,
                                     "Not a valid " + std::string(kind->Kind) +
                                         " file: the lock string may be wrong",
                                     outputPath);
    if (end.Verdict == fvOther)
        return;
    const std::int64_t cut = FormatCut(end, fillStart, tail.End());
    finding_ = std::string(kind->Kind) +
               " file: " + std::string(CutFinding(end, cut, fillStart, tail.End()));
    if (cut < tail.End())
        output.CutTo(cut);
    passed_ = kind;
    endSettled_ = cut < tail.End() || cut <= fillStart;
}

} // namespace cofferly
