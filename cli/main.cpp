#include "ExitStatus.h"
#include "FormatList.h"
#include "LockStringSource.h"
#include "Messages.h"
#include "Options.h"
#include "Plan.h"
#include "Runner.h"
#include "StopSignal.h"
#include "UsageError.h"
#include "UsageText.h"
#include "engine/StandardDescriptors.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <new>

using namespace cofferly;

namespace {

// Standard output is buffered: a write that failed (a full disk, /dev/full) may only show when it
// is closed, and must not go unreported.
int WithStdoutClosed(int status) {
    errno = 0;
    const bool failedBefore = std::ferror(stdout) != 0;
    if (std::fclose(stdout) != 0 || failedBefore) {
        const int err = StdoutFailure() != 0 ? StdoutFailure() : errno;
        Complain(std::string("write error on standard output") +
                 (err != 0 ? std::string(" (") + std::strerror(err) + ")" : std::string()));
        return status == esDone ? esFileFailure : status;
    }
    return status;
}

int Run(int argc, char** argv) {
    const TOptions options = ParseOptions(argc, argv);
    if (options.Help) {
        PrintOut(UsageText());
        return esDone;
    }
    if (options.Version) {
        PrintOut(VersionText());
        if (options.Verbose)
            PrintOut(FormatListText());
        return esDone;
    }
    const TPlan plan = PlanFiles(options);
    // With nothing left to do, the refusals are reported without asking for a lock string.
    const TKeyString keyString =
        plan.AnyToDo() ? MakeKeyString(ObtainLockString(options, plan.AnyToLock())) : TKeyString{};
    return RunFiles(options, plan, keyString);
}

} // namespace

int main(int argc, char** argv) {
    if (!OpenClosedStandardDescriptors())
        return esFileFailure;
    std::setlocale(LC_ALL, "");
    InstallStopHandlers();
    int status = esDone;
    try {
        status = Run(argc, argv);
    } catch (const EUsageError& error) {
        Complain(error.what());
        std::fputs("Try 'cofferly-cli --help' for more information.\n", stderr);
        status = esUsage;
    } catch (const EStopped&) {
        std::fflush(stdout);
        DieOfStopSignal();
    } catch (const std::bad_alloc&) {
        Complain("not enough memory");
        status = esFileFailure;
    }
    return WithStdoutClosed(status);
}
