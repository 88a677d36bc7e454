#include "Runner.h"

#include "CliObserver.h"
#include "ProgressLine.h"
#include "StopSignal.h"
#include "engine/InOutError.h"
#include "engine/LockJob.h"
#include "engine/PosixFileLayer.h"

#include <cstdio>
#include <unistd.h>

namespace cofferly {
namespace {

const char* OutcomeWord(TLockMode mode) {
    return mode == lmLock ? "LOCKED!" : "UN-Locked!";
}

} // namespace

TExitStatus RunFiles(const TOptions& options, const TKeyString& keyString) {
    const TKeyBlock keyBlock = MakeKeyBlock(keyString);
    TPosixFileLayer fileLayer;
    TProgressLine progress(::isatty(STDERR_FILENO) == 1);
    TExitStatus status = esDone;
    for (const auto& file : options.Files) {
        if (StopRequested())
            return esStopped;
        TJobFlags flags;
        TCliObserver observer(flags, progress);
        TLockJob job(flags, observer, fileLayer);
        try {
            job.Run(file, keyString, keyBlock);
        } catch (const EInOutError& error) {
            progress.Finish();
            std::fprintf(stderr, "cofferly-cli: %s: %s.\n", file.c_str(), error.what());
            status = esFileFailure;
            continue;
        }
        if (flags.Halted) {
            std::fprintf(stderr, "%s Program Halted. File erased\n", observer.OutputPath().c_str());
            return esStopped;
        }
        if (!options.Quiet)
            std::printf("%s Has been created and is now %s\n", observer.OutputPath().c_str(),
                        OutcomeWord(flags.Mode));
    }
    return status;
}

} // namespace cofferly
