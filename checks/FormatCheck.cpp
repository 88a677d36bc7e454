/*
 * Picks a format reader for an unlocked output, lets it judge the content, and then cuts the
 * output, leaves it whole or refuses it. Check first works out from the output's tail and the key
 * block where the fill starts, since the reader and the later cut both depend on it. The outcome
 * stays in members until the next Check, which clears them before anything else.
 */
#include "FormatCheck.h"

#include "FormatCut.h"
#include "NamedHead.h"
#include "OutputBytes.h"
#include "OutputTail.h"
#include "engine/InOutError.h"
#include "zip/ZipFamily.h"

#include <string_view>

namespace cofferly {
namespace {

std::string CutFinding(const TFormatEnd& end, std::int64_t cut, std::int64_t fillStart,
                       std::int64_t size) {
    // A cut at the size removes nothing. With fillStart at the size too, there was no fill to
    // keep, so that case goes on to the answers below.
    if (cut == size && cut > fillStart)
        return end.Reason.empty()
                   ? "end not settled, whole last block kept"
                   : "end not settled (" + std::string(end.Reason) + "), whole last block kept";
    if (end.End < fillStart)
        return "data after its end kept, cut where the fill starts";
    return "cut where it ends";
}

} // namespace

std::string RefusalText(std::string_view noun) {
    return "Not a valid " + std::string(noun) + ": the lock string may be wrong";
}

bool TFormatCheck::Skipped(const TFormatKind& kind) const {
    return settings_.SkipZip && kind.Kind == ZipKind;
}

bool TFormatCheck::Verified(const TFormatKind& kind) const {
    return settings_.Verify || (settings_.VerifyZip && kind.Kind == ZipKind);
}

void TFormatCheck::Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
                         const TKeyBlock& keyBlock) {
    finding_.clear();
    passed_ = nullptr;
    noun_.clear();
    endSettled_ = false;
    refusal_ = TFormatEnd::Other();
    if (mode != lmUnlock)
        return;
    const TOutputTail tail = ReadTail(output);
    const std::int64_t fillStart = FillStart(tail, keyBlock);
    // This comes before a kind is chosen, as an output that is all fill has no content to
    // recognise.
    if (IsWholeFill(tail, fillStart, keyBlock)) {
        finding_ = "empty file: the whole block was fill";
        output.CutTo(0);
        return;
    }
    const std::vector<std::uint8_t> head = BytesAt(output, 0, FormatHeadSize);
    const TFormatKind* named = FormatKindByName(outputPath);
    const TFormatKind* kind = FormatKindByContent(head);
    const bool byName = kind == nullptr && named != nullptr;
    if (kind == nullptr)
        kind = named != nullptr ? named : &TextKind();
    if (Skipped(*kind))
        return;
    const TFormatRead read{
        .FillStart = fillStart, .Verify = Verified(*kind), .KeyPeriod = KeyPeriod(keyBlock)};
    TFormatEnd end = kind->Reader.Read(output, read);
    // The name alone chose this reader, so its fvOther is not final: the head is judged against
    // the named kind, and if that gives fvOther too, the text reader gets a try. A kind found by
    // content skips this and returns below without a finding.
    if (end.Verdict == fvOther && byName) {
        end = JudgeNamedHead(*kind, head);
        if (end.Verdict == fvOther && kind != &TextKind()) {
            kind = &TextKind();
            end = kind->Reader.Read(output, read);
        }
        if (end.Verdict == fvOther) {
            finding_ = "named as a " + KindNoun(*named, outputPath) +
                       " but another kind by its content: whole last block kept";
            return;
        }
    }
    const std::string noun = KindNoun(*kind, outputPath);
    if (end.Verdict == fvBroken) {
        Refuse(output, end, noun, outputPath, fillStart);
        return;
    }
    if (end.Verdict == fvOther)
        return;
    const std::int64_t cut = FormatCut(end, fillStart, tail.End());
    finding_ = noun + ": " + std::string(CutFinding(end, cut, fillStart, tail.End()));
    if (cut < tail.End())
        output.CutTo(cut);
    passed_ = kind;
    noun_ = noun;
    // Settled means that something was cut or that there was no fill to cut. With a size of 1000
    // and fillStart at 990, a cut at 995 is settled and one at 1000 is not; with fillStart at
    // 1000, a cut at 1000 is.
    endSettled_ = cut < tail.End() || cut <= fillStart;
}

// A kept output has no end its structure settles; the fill that locking added behind it still
// goes, so that no key bytes are left in the clear.
void TFormatCheck::Refuse(TFinishedOutput& output, const TFormatEnd& end, const std::string& noun,
                          const std::string& outputPath, std::int64_t fillStart) {
    // Set before the throw, so that Refusal() still answers after a failed job. A kept output
    // leaves passed_ null.
    refusal_ = end;
    const EInOutError refusal =
        EInOutError::Refused(RefusalText(noun), outputPath, std::string(end.Reason));
    if (!settings_.KeepRefused || !settings_.KeepRefused(refusal))
        throw refusal;
    finding_ = noun + ": broken (" + std::string(end.Reason) +
               "), kept as it came out, cut where the fill starts";
    if (fillStart < output.Size())
        output.CutTo(fillStart);
}

} // namespace cofferly
