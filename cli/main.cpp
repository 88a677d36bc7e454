#include "ExitStatus.h"
#include "LockStringSource.h"
#include "Options.h"
#include "Runner.h"
#include "StopSignal.h"
#include "UsageError.h"
#include "UsageText.h"

#include <clocale>
#include <cstdio>

using namespace cofferly;

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "");
    try {
        const TOptions options = ParseOptions(argc, argv);
        if (options.Help) {
            std::fputs(UsageText(), stdout);
            return esDone;
        }
        if (options.Version) {
            std::fputs(VersionText(), stdout);
            return esDone;
        }
        InstallStopHandlers();
        return RunFiles(options, MakeKeyString(ObtainLockString(options)));
    } catch (const EUsageError& error) {
        std::fprintf(stderr, "cofferly-cli: %s\nTry 'cofferly-cli --help' for more information.\n",
                     error.what());
        return esUsage;
    } catch (const EStopped&) {
        return esStopped;
    }
}
