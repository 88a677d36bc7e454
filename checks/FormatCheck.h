#pragma once

#include "FormatRegistry.h"
#include "engine/OutputCheck.h"

namespace cofferly {

// The check for an unlocked file of a kind the format registry knows (FormatRegistry.h), chosen by
// its content first and by its name second. The kind's reader finds where the original ends, and
// the fill that locking added behind it is cut off (FormatCut.h), so that the file comes back byte
// for byte. A structure a right lock string would have left whole fails the job with
// ioNotValidFormat, naming the kind, and nothing is put in place; so does a file named as a kind
// whose content is not of that kind, unless it starts like a ZIP archive, which the ZIP check
// judges. Locking, and other outputs, are left as they are.
class TFormatCheck final : public TOutputCheck {
public:
    struct TSettings {
        // Decode all of a compressed file's contents and compare its check values (--verify).
        bool Verify = false;
    };

    TFormatCheck() = default;
    explicit TFormatCheck(TSettings settings) : settings_(settings) {}

    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override;

    // What the last check found, for a report such as -v: the kind and where the output was
    // cut, or why its whole last block was kept; empty when it read no kind.
    const std::string& Finding() const { return finding_; }
    // The kind the last check read and found whole, and whether its end was settled; null when
    // it read none.
    const TFormatKind* Passed() const { return passed_; }
    bool EndSettled() const { return endSettled_; }

private:
    TSettings settings_{};
    std::string finding_;
    const TFormatKind* passed_ = nullptr;
    bool endSettled_ = false;
};

} // namespace cofferly
