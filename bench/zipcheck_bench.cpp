// Two measurements of the ZIP check, handed to an unlocking job as the programs hand it:
//
// 1. A 1 GiB stored ZIP archive in the page cache, unlocked with the check (into archive.zip) and
//    without it (into archive.out), alternating. The figure judged is
//    the check's share of the job: the check's own time, measured inside the job, against the
//    median unchecked job. The ratio of whole jobs is printed too; it follows the machine's load.
// 2. An archive of many small entries (70,000 by default), unlocked once; then the check alone,
//    run again and again over the unlocked archive in the page cache: the structure part (the
//    end, the central directory, the sampled local headers). Inside a job the check also writes
//    out what the job still had buffered (up to 1 MiB), which the job would write anyway; that
//    time is printed beside it.
//
//   zipcheck_bench [runs] [MiB] [entries]

#include "Measure.h"
#include "TimedJob.h"
#include "checks/FormatCheck.h"
#include "engine/Keys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace cofferly;
using namespace cofferly::bench;

const char* const LockString = "zipcheck-bench";
constexpr double ShareTarget = 1.02;
constexpr double StructureTargetMs = 1.0;

// A finished output read from a file, as the check reads a job's output.
class TFileOutput final : public TFinishedOutput {
public:
    explicit TFileOutput(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {
        Require(fd_ >= 0, "cannot open " + path);
    }
    TFileOutput(const TFileOutput&) = delete;
    TFileOutput& operator=(const TFileOutput&) = delete;
    ~TFileOutput() override { ::close(fd_); }

    std::int64_t Size() override { return ::lseek(fd_, 0, SEEK_END); }
    std::size_t ReadAt(std::int64_t offset, std::span<std::uint8_t> into) override {
        const ssize_t read = ::pread(fd_, into.data(), into.size(), offset);
        Require(read >= 0, "cannot read the unlocked archive");
        return static_cast<std::size_t>(read);
    }
    void CutTo(std::int64_t) override { Require(false, "the unlocked archive was cut again"); }

private:
    int fd_;
};

void MakeArchive(const std::string& path, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"python3", COFFERLY_ARCHIVE_MAKER, path};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    RunProgram(argv);
}

// One job over input into outputPath, with the ZIP check handed to it as the programs hand it, or
// without a check.
TTiming TimeJob(const std::string& input, const std::string& outputPath, bool checked = true) {
    TFormatCheck check;
    return bench::TimeJob(input, outputPath, LockString, checked ? &check : nullptr);
}

// Locks the archive at path into path.CFY and removes the archive, which the checked runs then
// write again.
std::int64_t LockAway(const std::string& archive) {
    const std::int64_t size = SizeOf(archive);
    TimeJob(archive, archive + ".CFY");
    ::unlink(archive.c_str());
    return size;
}

// Each checked run is paired with the unchecked run next to it, so that drift of the machine's
// load between runs falls on both; the order turns from run to run.
bool MeasureLarge(const std::string& folder, int runs, int mebibytes) {
    const std::string archive = folder + "/archive.zip";
    const std::string unchecked = folder + "/archive.out";
    MakeArchive(archive, {std::to_string(mebibytes)});
    const std::int64_t archiveSize = LockAway(archive);
    std::vector<TTiming> checkedRuns;
    std::vector<TTiming> uncheckedRuns;
    std::vector<double> pairRatios;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((run + turn) % 2 == 0) {
                checkedRuns.push_back(TimeJob(archive + ".CFY", archive));
                Require(SizeOf(archive) == archiveSize, "the checked output is not cut");
            } else {
                uncheckedRuns.push_back(TimeJob(archive + ".CFY", unchecked, false));
                Require(SizeOf(unchecked) == SizeOf(archive + ".CFY"),
                        "the unchecked output was cut");
            }
        }
        pairRatios.push_back(checkedRuns.back().Elapsed / uncheckedRuns.back().Elapsed);
        std::printf("run %d elapsed (processor) s: checked %.3f (%.3f), unchecked %.3f (%.3f), "
                    "check %.3f ms\n",
                    run + 1, checkedRuns.back().Elapsed, checkedRuns.back().Processor,
                    uncheckedRuns.back().Elapsed, uncheckedRuns.back().Processor,
                    checkedRuns.back().Check * 1e3);
    }
    const double uncheckedElapsed = Median(uncheckedRuns, &TTiming::Elapsed);
    const double check = Median(checkedRuns, &TTiming::Check);
    const double share = (uncheckedElapsed + check) / uncheckedElapsed;
    std::printf("\n%lld-byte stored archive, %d runs, medians:\n",
                static_cast<long long>(archiveSize), runs);
    std::printf("  elapsed   checked %.3f s, unchecked %.3f s; checked / unchecked %.3f "
                "(paired %.3f)\n",
                Median(checkedRuns, &TTiming::Elapsed), uncheckedElapsed,
                Median(checkedRuns, &TTiming::Elapsed) / uncheckedElapsed,
                bench::Median(pairRatios));
    std::printf("  processor checked / unchecked %.3f\n",
                Median(checkedRuns, &TTiming::Processor) /
                    Median(uncheckedRuns, &TTiming::Processor));
    std::printf("  the check itself: %.3f ms, which makes a job %.5f times as long; target at "
                "most %.2f: %s\n",
                check * 1e3, share, ShareTarget, share <= ShareTarget ? "met" : "MISSED");
    return share <= ShareTarget;
}

bool MeasureManyEntries(const std::string& folder, int runs, int entries) {
    const std::string archive = folder + "/many.zip";
    MakeArchive(archive, {"--entries", std::to_string(entries)});
    const std::int64_t archiveSize = LockAway(archive);
    const TTiming job = TimeJob(archive + ".CFY", archive);
    Require(SizeOf(archive) == archiveSize, "the checked output is not cut");
    TFileOutput unlocked(archive);
    const TKeyBlock keyBlock = MakeKeyBlock(MakeKeyString(LockString));
    TFormatCheck check;
    std::vector<double> checks;
    for (int run = 0; run < runs; ++run) {
        const TClock::time_point start = TClock::now();
        check.Check(unlocked, archive, lmUnlock, keyBlock);
        checks.push_back(SecondsSince(start) * 1e3);
    }
    const double median = bench::Median(checks);
    std::printf("\n%d entries (%lld bytes), %d runs: the check itself %.3f ms (fastest %.3f, "
                "slowest %.3f); target under %.1f ms: %s\n",
                entries, static_cast<long long>(archiveSize), runs, median,
                *std::min_element(checks.begin(), checks.end()),
                *std::max_element(checks.begin(), checks.end()), StructureTargetMs,
                median < StructureTargetMs ? "met" : "MISSED");
    std::printf("  inside the unlocking job (%.1f ms), with the job's last buffer written out: "
                "%.3f ms\n",
                job.Elapsed * 1e3, job.Check * 1e3);
    return median < StructureTargetMs;
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int mebibytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1024;
    const int entries = argc > 3 ? std::max(1, std::atoi(argv[3])) : 70000;
    const std::string folder = TemporaryFolder("zipcheck_bench");
    int exitCode = 0;
    try {
        const bool shareMet = MeasureLarge(folder, runs, mebibytes);
        const bool structureMet = MeasureManyEntries(folder, 101, entries);
        exitCode = shareMet && structureMet ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zipcheck_bench: %s\n", error.what());
        exitCode = 2;
    }
    for (const char* name :
         {"archive.zip", "archive.zip.CFY", "archive.out", "many.zip", "many.zip.CFY"})
        ::unlink((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
    return exitCode;
}
