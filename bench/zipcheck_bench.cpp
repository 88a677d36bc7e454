// Times unlocking a 1 GiB stored ZIP archive in the page cache under a name that the ZIP check
// looks at (archive.zip) against the same bag unlocked under a name it leaves alone, alternating,
// and gives the ratio of the medians.
//
//   zipcheck_bench [runs] [MiB]

#include "Measure.h"
#include "engine/Keys.h"
#include "engine/LockJob.h"
#include "engine/PosixFileLayer.h"
#include "engine/SilentObserver.h"
#include "zipcheck/ZipCheck.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace cofferly;
using namespace cofferly::bench;

const char* const LockString = "zipcheck-bench";

// Elapsed and processor (user + system) seconds of one job, and of the check within it.
struct TTiming {
    double Elapsed = 0;
    double Processor = 0;
    double Check = 0;
};

// The ZIP check, timed.
class TTimedCheck final : public TOutputCheck {
public:
    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override {
        const TClock::time_point start = TClock::now();
        check_.Check(output, outputPath, mode, keyBlock);
        Seconds = SecondsSince(start);
    }

    double Seconds = 0;

private:
    TZipCheck check_;
};

void MakeArchive(const std::string& path, int mebibytes) {
    const pid_t child = ::fork();
    Require(child >= 0, "fork");
    if (child == 0) {
        const std::string size = std::to_string(mebibytes);
        ::execlp("python3", "python3", COFFERLY_ARCHIVE_MAKER, path.c_str(), size.c_str(),
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "python3 could not make " + path);
}

std::int64_t SizeOf(const std::string& path) {
    struct stat st {};
    Require(::stat(path.c_str(), &st) == 0, "cannot stat " + path);
    return st.st_size;
}

// One job over input with the ZIP check handed to it, as the programs hand it; outputPath
// decides whether the check looks at the output.
TTiming TimeJob(const std::string& input, const std::string& outputPath) {
    PrepareOutput(outputPath);
    const TKeyString keyString = MakeKeyString(LockString);
    const TKeyBlock keyBlock = MakeKeyBlock(keyString);
    TJobFlags flags;
    TSilentObserver observer;
    TPosixFileLayer fileLayer;
    TTimedCheck check;
    TJobSettings settings;
    settings.OutputPath = outputPath;
    settings.Check = &check;
    TLockJob job(flags, observer, fileLayer, settings);
    const double processorBefore = ProcessorSeconds();
    const TClock::time_point start = TClock::now();
    job.Run(input, keyString, keyBlock);
    return {SecondsSince(start), ProcessorSeconds() - processorBefore, check.Seconds};
}

double Median(const std::vector<TTiming>& timings, double TTiming::*field) {
    std::vector<double> values;
    for (const TTiming& timing : timings)
        values.push_back(timing.*field);
    return bench::Median(std::move(values));
}

// Each checked run is paired with the unchecked run next to it, so that drift of the machine's
// load between runs falls on both; the median of the pair ratios is the figure judged.
double PairedRatio(const std::vector<TTiming>& checked, const std::vector<TTiming>& unchecked) {
    std::vector<double> ratios;
    for (std::size_t run = 0; run < checked.size(); ++run)
        ratios.push_back(checked[run].Elapsed / unchecked[run].Elapsed);
    return bench::Median(std::move(ratios));
}

void Report(const std::vector<TTiming>& checked, const std::vector<TTiming>& unchecked) {
    for (const auto& [name, field] :
         {std::pair{"elapsed", &TTiming::Elapsed}, std::pair{"processor", &TTiming::Processor}}) {
        const double checkedMedian = Median(checked, field);
        const double uncheckedMedian = Median(unchecked, field);
        std::printf("  %-9s checked %.3f, unchecked %.3f; checked / unchecked %.3f\n", name,
                    checkedMedian, uncheckedMedian, checkedMedian / uncheckedMedian);
    }
    const double check = Median(checked, &TTiming::Check);
    const double uncheckedMedian = Median(unchecked, &TTiming::Elapsed);
    std::printf("  the check itself: %.2f ms, which makes a job %.4f times as long\n", check * 1e3,
                (uncheckedMedian + check) / uncheckedMedian);
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int mebibytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1024;
    const std::string folder = TemporaryFolder("zipcheck_bench");
    const std::string archive = folder + "/archive.zip";
    const std::string bag = archive + ".CFY";
    const std::string unchecked = folder + "/archive.out";
    int exitCode = 0;
    try {
        MakeArchive(archive, mebibytes);
        const std::int64_t archiveSize = SizeOf(archive);
        TimeJob(archive, bag);
        ::unlink(archive.c_str());
        std::vector<TTiming> checkedRuns;
        std::vector<TTiming> uncheckedRuns;
        for (int run = 0; run < runs; ++run) {
            // The order turns from run to run, so that neither always follows the other.
            for (int turn = 0; turn < 2; ++turn) {
                if ((run + turn) % 2 == 0) {
                    checkedRuns.push_back(TimeJob(bag, archive));
                    Require(SizeOf(archive) == archiveSize, "the checked output is not cut");
                } else {
                    uncheckedRuns.push_back(TimeJob(bag, unchecked));
                    Require(SizeOf(unchecked) == SizeOf(bag), "the unchecked output was cut");
                }
            }
            std::printf("run %d elapsed (processor) s: checked %.3f (%.3f), unchecked %.3f "
                        "(%.3f), check %.2f ms\n",
                        run + 1, checkedRuns.back().Elapsed, checkedRuns.back().Processor,
                        uncheckedRuns.back().Elapsed, uncheckedRuns.back().Processor,
                        checkedRuns.back().Check * 1e3);
        }
        std::printf("\n%lld-byte stored archive, %d runs, medians in seconds:\n",
                    static_cast<long long>(archiveSize), runs);
        Report(checkedRuns, uncheckedRuns);
        const double ratio = PairedRatio(checkedRuns, uncheckedRuns);
        std::printf("median of the paired elapsed ratios %.3f; target at most 1.05: %s\n", ratio,
                    ratio <= 1.05 ? "met" : "MISSED");
        exitCode = ratio <= 1.05 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zipcheck_bench: %s\n", error.what());
        exitCode = 2;
    }
    for (const std::string& path : {archive, bag, unchecked})
        ::unlink(path.c_str());
    ::rmdir(folder.c_str());
    return exitCode;
}
