#pragma once

#include "FormatRegistry.h"
#include "engine/InOutError.h"
#include "engine/OutputCheck.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace cofferly {

// The check for an unlocked file of a kind the registry knows (FormatRegistry.h), chosen by its
// content first and by its name second. The kind's reader finds where the original ends, and the
// fill that locking added behind it is cut off (FormatCut.h), so that the file comes back byte for
// byte. A structure a right lock string would have left whole fails the job with
// ioNotValidFormat, naming the kind, and nothing is put in place; so does a file named as a kind
// whose content is not of that kind, unless its head shows it is another kind or text
// (NamedHead.h), unless the caller, asked, keeps it as it came out. Locking, and other outputs,
// are left as they are.
class TFormatCheck final : public TOutputCheck {
public:
    struct TSettings {
        // Decode all of every kind's contents and compare their check values (--verify).
        bool Verify = false;
        // Unpack every ZIP entry and compare it with its CRC (--verify-zip).
        bool VerifyZip = false;
        // Leave ZIP archives and their family unread (--no-zip-check).
        bool SkipZip = false;
        // Asked with the refusal when the check would refuse the output: true keeps the output as
        // it came out, cut where the fill starts; false refuses it. None refuses it.
        std::function<bool(const EInOutError& refusal)> KeepRefused = {};
    };

    TFormatCheck() = default;
    explicit TFormatCheck(TSettings settings) : settings_(std::move(settings)) {}

    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override;

    // What the last check found, for a report such as -v: the kind and where the output was
    // cut, or why its whole last block was kept; empty when it read no kind.
    const std::string& Finding() const { return finding_; }
    // The kind the last check read and found whole, what the file is called, and whether its end
    // was settled; null when it read none.
    const TFormatKind* Passed() const { return passed_; }
    const std::string& PassedNoun() const { return noun_; }
    bool EndSettled() const { return endSettled_; }
    // Why the last check refused the output, or would have, had it not been kept: what was found
    // broken ("chunk CRC") and what kind of evidence that is; Other when it found nothing broken.
    const TFormatEnd& Refusal() const { return refusal_; }

private:
    bool Skipped(const TFormatKind& kind) const;
    bool Verified(const TFormatKind& kind) const;
    void Refuse(TFinishedOutput& output, const TFormatEnd& end, const std::string& noun,
                const std::string& outputPath, std::int64_t fillStart);

    TSettings settings_{};
    std::string finding_;
    const TFormatKind* passed_ = nullptr;
    std::string noun_;
    bool endSettled_ = false;
    TFormatEnd refusal_;
};

// The words of a refusal of a file called noun ("PNG file", "ZIP archive").
std::string RefusalText(std::string_view noun);

} // namespace cofferly
