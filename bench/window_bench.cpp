// Times a whole job run from the main window against cofferly-cli on the same 1 GiB file in the
// page cache, in one run, and works out what the window costs per block.
//
//   window_bench [path/to/cofferly-cli] [runs] [MiB]

#include "Measure.h"
#include "engine/LockJob.h"
#include "engine/PosixFileLayer.h"
#include "engine/SilentObserver.h"
#include "ui/kit/Application.h"
#include "ui/lock.h"

#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace cofferly;
using namespace cofferly::bench;

const char* const LockString = "window-bench";

// Elapsed time and processor time (user + system) of one timed run. On a shared machine the
// elapsed time also holds other work and the page cache's write-back; the processor time does not.
struct TTiming {
    double Elapsed = 0;
    double Processor = 0;
};

// Times what runs in this process.
template <class TWork> TTiming Timed(TWork work) {
    const double processorBefore = ProcessorSeconds(RUSAGE_SELF);
    const TClock::time_point start = TClock::now();
    work();
    return {SecondsSince(start), ProcessorSeconds(RUSAGE_SELF) - processorBefore};
}

void WriteInput(const std::string& path, std::size_t mebibytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Require(fd >= 0, "cannot create " + path);
    std::vector<char> chunk(1 << 20);
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        chunk[i] = static_cast<char>((i * 131 + i / 4096) & 255);
    }
    for (std::size_t i = 0; i < mebibytes; ++i) {
        Require(::write(fd, chunk.data(), chunk.size()) == static_cast<ssize_t>(chunk.size()),
                "cannot write " + path);
    }
    ::close(fd);
}

TTiming TimeCli(const std::string& cli, const std::string& input) {
    int pipeFds[2];
    Require(::pipe(pipeFds) == 0, "pipe");
    const std::string line = std::string(LockString) + "\n";
    Require(::write(pipeFds[1], line.data(), line.size()) == static_cast<ssize_t>(line.size()),
            "pipe write");
    ::close(pipeFds[1]);
    const double processorBefore = ProcessorSeconds(RUSAGE_CHILDREN);
    const TClock::time_point start = TClock::now();
    const pid_t child = ::fork();
    Require(child >= 0, "fork");
    if (child == 0) {
        ::dup2(pipeFds[0], 3);
        ::execl(cli.c_str(), cli.c_str(), "--lock-string-fd", "3", "-q", input.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const TTiming timing{SecondsSince(start), ProcessorSeconds(RUSAGE_CHILDREN) - processorBefore};
    ::close(pipeFds[0]);
    Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "cofferly-cli failed on " + input);
    return timing;
}

// One program run as start-up builds it with the file as its argument (as the file manager
// starts it), the lock string typed and the select button clicked; only the click, that is the
// whole job, is timed. The open-file dialog is left out: building it costs more than the job's
// per-block work and says nothing about it.
TTiming TimeWindow(const std::string& input) {
    TPosixFileLayer fileLayer;
    TApplication application(QStringLiteral("Cofferly"), {"cofferly", input});
    TForm1& form = application.CreateForm<TForm1>(fileLayer);
    form.show();
    form.Edit3.setText(QString::fromLatin1(LockString));
    form.Timer2.OnTimer();
    QApplication::processEvents();
    const TTiming timing = Timed([&form] { form.Button3.click(); });
    Require(form.Label1.Caption().endsWith(QStringLiteral("LOCKED!")), "the window's job failed");
    return timing;
}

TTiming TimeEngine(const std::string& input) {
    const TKeyString keyString = MakeKeyString(LockString);
    const TKeyBlock keyBlock = MakeKeyBlock(keyString);
    TJobFlags flags;
    TSilentObserver observer;
    TPosixFileLayer fileLayer;
    TLockJob job(flags, observer, fileLayer);
    return Timed([&] { job.Run(input, keyString, keyBlock); });
}

double Median(const std::vector<TTiming>& timings, bool processor) {
    std::vector<double> values;
    for (const TTiming& timing : timings) {
        values.push_back(processor ? timing.Processor : timing.Elapsed);
    }
    return bench::Median(std::move(values));
}

} // namespace

int main(int argc, char* argv[]) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    const std::string cliPath = argc > 1 && *argv[1] != '\0' ? argv[1] : COFFERLY_CLI;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::size_t mebibytes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1024;
    int qtArgc = 1;
    QApplication qtApplication(qtArgc, argv);

    const std::string folder = TemporaryFolder("window_bench");
    const std::string input = folder + "/input.zip";
    const std::string output = input + ".CFY";
    int exitCode = 0;
    try {
        WriteInput(input, mebibytes);
        std::vector<TTiming> cli;
        std::vector<TTiming> window;
        std::vector<TTiming> engine;
        for (int run = 0; run < runs; ++run) {
            // The order turns from run to run, so that none always follows the same one.
            for (int turn = 0; turn < 3; ++turn) {
                PrepareOutput(output);
                switch ((run + turn) % 3) {
                case 0:
                    cli.push_back(TimeCli(cliPath, input));
                    break;
                case 1:
                    window.push_back(TimeWindow(input));
                    break;
                default:
                    engine.push_back(TimeEngine(input));
                    break;
                }
            }
            std::printf("run %d elapsed (processor) s: cli %.3f (%.3f), window %.3f (%.3f), "
                        "engine alone %.3f (%.3f)\n",
                        run + 1, cli.back().Elapsed, cli.back().Processor, window.back().Elapsed,
                        window.back().Processor, engine.back().Elapsed, engine.back().Processor);
        }
        const double blocks = static_cast<double>(mebibytes) * 256;
        std::printf("\n%zu MiB, %d runs, medians in seconds:\n", mebibytes, runs);
        double ratio = 0;
        for (const bool processor : {false, true}) {
            const double cliMedian = Median(cli, processor);
            const double windowMedian = Median(window, processor);
            const double engineMedian = Median(engine, processor);
            ratio = windowMedian / cliMedian;
            std::printf("  %-9s cli %.3f, window %.3f, engine alone %.3f; window / cli %.3f, "
                        "window cost per block %.0f ns\n",
                        processor ? "processor" : "elapsed", cliMedian, windowMedian, engineMedian,
                        ratio, (windowMedian - engineMedian) / blocks * 1e9);
        }
        std::printf("target: window / cli at most 1.30 in processor time: %s\n",
                    ratio <= 1.3 ? "met" : "MISSED");
        exitCode = ratio <= 1.3 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window_bench: %s\n", error.what());
        exitCode = 2;
    }
    ::unlink(output.c_str());
    ::unlink(input.c_str());
    ::rmdir(folder.c_str());
    return exitCode;
}
