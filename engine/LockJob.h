#pragma once

#include "FileLayer.h"
#include "JobFlags.h"
#include "JobObserver.h"
#include "Keys.h"

#include <string>

namespace cofferly {

// One lock or unlock pass over one file. The mode comes from the path's last four characters;
// blocks are read, reported, transformed and written until the input ends or the flags say stop.
// A stopped job erases its output. A failed file operation throws EInOutError at once: nothing
// more is reported, and the flags keep their values.
class TLockJob {
public:
    // flags, observer and fileLayer must outlive the job.
    TLockJob(TJobFlags& flags, TJobObserver& observer);
    TLockJob(TJobFlags& flags, TJobObserver& observer, TFileLayer& fileLayer);

    void Run(const std::string& inputPath, const TKeyString& keyString, const TKeyBlock& keyBlock);

private:
    void RunBlocks(TBlockFile& input, TBlockFile& output, const TKeyString& keyString,
                   const TKeyBlock& keyBlock);

    TJobFlags& flags_;
    TJobObserver& observer_;
    TFileLayer& fileLayer_;
};

} // namespace cofferly
