/*
 * Runs one whole lock job for a test, turns its outcome into an error code where asked, and builds
 * the reports expected of a finished job. Both Run overloads meet in the one taking a layer, which
 * derives the keys before it starts the job with the harness's flags, observer and settings.
 */
#include "JobHarness.h"

#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "engine/LockJob.h"
#include "engine/SystemFileLayer.h"

namespace cofferly {

void TJobHarness::Run(const std::string& path, std::string_view lockString) {
    TSystemFileLayer layer;
    Run(layer, path, lockString);
}

void TJobHarness::Run(TFileLayer& layer, const std::string& path, std::string_view lockString) {
    // An empty lock string throws std::invalid_argument here, before the job exists.
    const TKeyString keyString = MakeKeyString(lockString);
    TLockJob job(Flags, Observer, layer, Settings);
    job.Run(path, keyString, MakeKeyBlock(keyString));
}

int JobErrorCode(const std::string& path) {
    TSystemFileLayer layer;
    return JobErrorCode(layer, path);
}

int JobErrorCode(TFileLayer& layer, const std::string& path) {
    TJobHarness harness;
    // Only EInOutError becomes a code; another exception goes on to the caller.
    try {
        harness.Run(layer, path);
    } catch (const EInOutError& error) {
        return error.Code();
    }
    return 0;
}

std::vector<std::string> CompletedReports(TLockMode mode, const std::string& path,
                                          const std::string& outputPath, std::int64_t inputBlocks,
                                          std::int64_t blocksWritten) {
    const std::string blocks = std::to_string(inputBlocks);
    std::vector<std::string> reports = {
        "ModeChosen(" + ModeName(mode) + ", " + path + ")",
        "InputOpened(" + blocks + ")",
        "OutputNamed(" + outputPath + ")",
        "SetupDone",
        "LoopStarting(" + blocks + ")",
    };
    // blocksWritten can exceed inputBlocks: 4097 bytes hold one whole block but make two.
    for (std::int64_t block = 0; block < blocksWritten; ++block) {
        reports.push_back("BlockProgress(" + std::to_string(block) + ")");
        reports.push_back("ProcessEvents");
    }
    reports.push_back("JobEnded(false, " + ModeName(mode) + ")");
    return reports;
}

} // namespace cofferly
