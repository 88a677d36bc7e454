#include "ZipCheck.h"

#include "ArchiveEnd.h"
#include "ArchiveStructure.h"
#include "ZipName.h"
#include "engine/InOutError.h"

namespace cofferly {

TZipCheck::TZipCheck(TZipCheckSettings settings) : settings_(settings) {}

// Of the places where the archive may end, the first at which libzip finds a consistent archive
// is its end. When there is none, the archive has bytes of its own behind its end, or is no
// archive, and the output is judged whole.
void TZipCheck::Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
                      const TKeyBlock& keyBlock) {
    if (mode != lmUnlock || !IsZipName(outputPath))
        return;
    const std::int64_t size = output.Size();
    std::vector<std::int64_t> ends = PossibleArchiveEnds(output, keyBlock);
    if (ends.empty())
        ends.push_back(size);
    for (const std::int64_t end : ends) {
        if (IsConsistentArchive(output, end, settings_.VerifyEntries)) {
            if (end < size)
                output.CutTo(end);
            return;
        }
    }
    throw EInOutError(ioNotValidArchive, outputPath);
}

} // namespace cofferly
