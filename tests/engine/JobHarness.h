#pragma once

#include "RecordingObserver.h"
#include "engine/FileLayer.h"
#include "engine/JobFlags.h"
#include "engine/LockJob.h"

#include <string>
#include <string_view>
#include <vector>

namespace cofferly {

inline constexpr std::string_view TestLockString = "Secret7";

// What the window holds around one job: its flags, and an observer that journals the reports.
struct TJobHarness {
    std::vector<std::string> Journal;
    TJobFlags Flags;
    TRecordingObserver Observer{Journal};
    TJobSettings Settings;

    // Runs the job with the system's file layer.
    void Run(const std::string& path, std::string_view lockString = TestLockString);
    void Run(TFileLayer& layer, const std::string& path,
             std::string_view lockString = TestLockString);
};

// Runs a whole job over path with the system's file layer, or with layer, and gives the code of
// the EInOutError it threw, 0 when it threw none.
int JobErrorCode(const std::string& path);
int JobErrorCode(TFileLayer& layer, const std::string& path);

// The journal of a job over path that runs to its end without a stop: every report in order.
std::vector<std::string> CompletedReports(TLockMode mode, const std::string& path,
                                          const std::string& outputPath, std::int64_t inputBlocks,
                                          std::int64_t blocksWritten);

} // namespace cofferly
