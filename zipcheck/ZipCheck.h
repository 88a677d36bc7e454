#pragma once

#include "engine/OutputCheck.h"

namespace cofferly {

struct TZipCheckSettings {
    // Also read every entry whole and compare it with its CRC, instead of the central directory
    // and the local headers alone.
    bool VerifyEntries = false;
};

// The check for an unlocked ZIP archive: an output unlocked under a name ending in ".zip" (any
// letter case) must be a consistent ZIP archive, or the job fails with ioNotValidArchive and
// nothing is put in place, which is how a wrong lock string is caught. The fill that locking
// added behind the archive's end is cut off, so that the archive comes back byte for byte.
// Locking, and outputs under any other name, are left as they are.
class TZipCheck final : public TOutputCheck {
public:
    explicit TZipCheck(TZipCheckSettings settings = {});

    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override;

private:
    TZipCheckSettings settings_;
};

} // namespace cofferly
