// Unlocking files of the kinds the format check reads, each about 1 GiB and in the page cache,
// with the check (into sample.KIND) and without it (into sample.out), alternating. The figure
// judged is the check's share of the job: its own time, measured inside the job, against the
// median unchecked job. Kinds whose end only decoding finds (gzip, bzip2) are also set against
// their own program's test of the same file (gzip -t, bzip2 -t), as are the other compressed
// kinds.
//
//   format_bench [runs] [MiB] [KIND...]

#include "Measure.h"
#include "TimedJob.h"
#include "checks/FormatCheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace cofferly;
using namespace cofferly::bench;

const char* const LockString = "format-bench";

struct TKindRow {
    const char* Kind;
    // The most the check may add to an unlocking job, as a ratio.
    double Target;
    // The kind's own test of a file (its path is added last), or null.
    const char* TestProgram = nullptr;
    const char* TestOption = nullptr;
};

// Kinds whose end comes from headers and sizes, and compressed kinds, whose end or lock string is
// judged by decoding: gzip and bzip2 decode all, xz and zstd a bounded part.
const TKindRow Rows[] = {
    {"png", 1.05},
    {"wav", 1.05},
    {"tar", 1.05},
    {"pdf", 1.05},
    {"xz", 1.05, "xz", "-t"},
    {"zstd", 1.05, "zstd", "-tq"},
    {"gzip", 0, "gzip", "-t"},
    {"bzip2", 0, "bzip2", "-t"},
};

const TKindRow& RowOf(const std::string& kind) {
    const auto row = std::find_if(std::begin(Rows), std::end(Rows),
                                  [&](const TKindRow& r) { return kind == r.Kind; });
    Require(row != std::end(Rows), "no such kind: " + kind);
    return *row;
}

bool MeasureKind(const std::string& folder, const TKindRow& row, int runs, int mebibytes) {
    const std::string sample = folder + "/sample." + row.Kind;
    const std::string unchecked = folder + "/sample.out";
    RunProgram({"python3", COFFERLY_SAMPLE_MAKER, row.Kind, sample, std::to_string(mebibytes)});
    const std::int64_t size = SizeOf(sample);
    TimeJob(sample, sample + ".CFY", LockString, nullptr);
    ::unlink(sample.c_str());
    TFormatCheck check;
    std::vector<TTiming> checkedRuns;
    std::vector<TTiming> uncheckedRuns;
    std::vector<double> tests;
    for (int run = 0; run < runs; ++run) {
        for (int turn = 0; turn < 2; ++turn) {
            if ((run + turn) % 2 == 0) {
                checkedRuns.push_back(TimeJob(sample + ".CFY", sample, LockString, &check));
                Require(SizeOf(sample) == size, std::string(row.Kind) + ": not cut where it ends");
            } else {
                uncheckedRuns.push_back(TimeJob(sample + ".CFY", unchecked, LockString, nullptr));
            }
        }
        if (row.TestProgram != nullptr)
            tests.push_back(RunProgram({row.TestProgram, row.TestOption, sample}));
    }
    const double job = Median(uncheckedRuns, &TTiming::Elapsed);
    const double checkSeconds = Median(checkedRuns, &TTiming::Check);
    const double share = (job + checkSeconds) / job;
    std::printf("%-6s %6lld MiB: unchecked job %.3f s, the check %.3f s: a job %.3f times as long",
                row.Kind, static_cast<long long>(size >> 20), job, checkSeconds, share);
    if (!tests.empty())
        std::printf("; %s %s %.3f s, the check / it %.2f", row.TestProgram, row.TestOption,
                    bench::Median(tests), checkSeconds / bench::Median(tests));
    const bool met = row.Target == 0 || share <= row.Target;
    if (row.Target != 0)
        std::printf("; target at most %.2f: %s", row.Target, met ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
    ::unlink(sample.c_str());
    ::unlink((sample + ".CFY").c_str());
    ::unlink(unchecked.c_str());
    return met;
}

} // namespace

int main(int argc, char* argv[]) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int mebibytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1024;
    std::vector<std::string> kinds(argv + std::min(argc, 3), argv + argc);
    if (kinds.empty())
        for (const TKindRow& row : Rows)
            kinds.emplace_back(row.Kind);
    const std::string folder = TemporaryFolder("format_bench");
    int exitCode = 0;
    try {
        for (const std::string& kind : kinds)
            if (!MeasureKind(folder, RowOf(kind), runs, mebibytes))
                exitCode = 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "format_bench: %s\n", error.what());
        exitCode = 2;
    }
    ::rmdir(folder.c_str());
    return exitCode;
}
