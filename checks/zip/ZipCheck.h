#pragma once

#include "engine/OutputCheck.h"

#include <string_view>

namespace cofferly {

struct TZipCheckSettings {
    // Also read every entry whole and compare it with its CRC, instead of the central directory
    // and the local headers alone.
    bool VerifyEntries = false;
};

// The check for an unlocked ZIP archive. An output unlocked under a name of the ZIP family
// (ZipFamily.h: .zip, .docx, .odt, .epub, .jar, .apk and the like, in any letter case), or whose
// content starts like a ZIP archive whatever its name, must hold an archive whose structure is in
// place (ZipStructure.h), or the job fails with ioNotValidArchive, naming the kind, and nothing
// is put in place: that is how a wrong lock string is caught. The fill that locking added behind
// the original is cut off (ZipCut.h), so that the archive comes back byte for byte. Locking,
// and other outputs, are left as they are.
class TZipCheck final : public TOutputCheck {
public:
    explicit TZipCheck(TZipCheckSettings settings = {});

    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override;

    // The kind the last check read and found whole ("ZIP archive", "Word document", ...); empty
    // when it read none.
    std::string_view Passed() const { return passed_; }

private:
    TZipCheckSettings settings_;
    std::string_view passed_;
};

} // namespace cofferly
