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
#include <optional>

#ifdef _WIN32
#include "engine/Win32Text.h"

#include <fcntl.h>
#include <io.h>
#include <string>
#include <vector>
#endif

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

int Run(int argc, char** argv, const TClosedAtStart& closed) {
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
    const TPlan plan = PlanFiles(options, closed);
    // With nothing left to do, the refusals are reported without asking for a lock string.
    const TKeyString keyString =
        plan.AnyToDo() ? MakeKeyString(ObtainLockString(options, plan.AnyToLock(), closed))
                       : TKeyString{};
    return RunFiles(options, plan, keyString);
}

int Main(int argc, char** argv) {
    const std::optional<TClosedAtStart> closed = OpenClosedStandardDescriptors();
    if (!closed)
        return esFileFailure;
    std::setlocale(LC_ALL, "");
    InstallStopHandlers();
    int status = esDone;
    try {
        status = Run(argc, argv, *closed);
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

} // namespace

#ifdef _WIN32
// Windows hands the arguments over as UTF-16; the program works in UTF-8 throughout. Standard
// input and output carry bytes, which the C runtime would otherwise translate at line ends; text
// on standard error keeps its lines as on other systems too, so that scripts see the same bytes.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(Utf8FromWide(argv[i]));
    std::vector<char*> pointers;
    for (std::string& argument : arguments)
        pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    ::_setmode(0, _O_BINARY);
    ::_setmode(1, _O_BINARY);
    ::_setmode(2, _O_BINARY);
    return Main(argc, pointers.data());
}
#else
int main(int argc, char** argv) {
    return Main(argc, argv);
}
#endif
