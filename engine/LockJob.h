#pragma once

#include "FileLayer.h"
#include "JobFlags.h"
#include "JobObserver.h"
#include "Keys.h"
#include "OutputCheck.h"

#include <functional>
#include <optional>
#include <string>

namespace cofferly {

// How a caller may steer a job beyond what the input's name decides.
struct TJobSettings {
    // The mode, when the caller decides it; otherwise the input's name does.
    std::optional<TLockMode> Mode;
    // Where the output goes; empty for the name the input's name and the mode give. A caller that
    // names the output also takes names shorter than the bag extension.
    std::string OutputPath;
    TExistingOutput ExistingOutput = eoReplace;
    // Looks at the finished output before it is put in place; none when null.
    TOutputCheck* Check = nullptr;
    // Asked once more when the output is durable and about to be put in place: true throws it
    // away as Stop does. For a stop that can come outside ProcessEvents (a signal during the
    // last block or the sync); none when empty.
    std::function<bool()> LateStop;
};

// One lock or unlock pass over one file. The mode comes from the path's last four characters;
// blocks are read, reported, transformed and written until the input ends or the flags say stop.
// The output is written as a new file and put in place under its name only when the job has
// ended without a stop; a stopped job throws it away. Unlocking refuses an input that no lock
// job can have made. A failed file operation throws EInOutError at once: nothing more is
// reported, except the blocks that reached the output when writing it failed; the new output is
// thrown away, and the flags keep their values.
class TLockJob {
public:
    // flags, observer, fileLayer and the settings' check must outlive the job.
    TLockJob(TJobFlags& flags, TJobObserver& observer, TFileLayer& fileLayer,
             TJobSettings settings = {});

    void Run(const std::string& inputPath, const TKeyString& keyString, const TKeyBlock& keyBlock);

private:
    void RunBlocks(TInputFile& input, TOutputFile& output, const TKeyString& keyString,
                   const TKeyBlock& keyBlock);
    template <class TWrite> void Write(TOutputFile& output, TWrite write);
    void Halt();
    void Finish(TInputFile& input, TOutputFile& output, const std::string& outputPath,
                const TKeyBlock& keyBlock);

    TJobFlags& flags_;
    TJobObserver& observer_;
    TFileLayer& fileLayer_;
    TJobSettings settings_;
};

} // namespace cofferly
