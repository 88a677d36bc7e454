/*
 * Adds speed ratios to Google Benchmark's console output. While the runs are being reported,
 * ReportRuns lets the base class print them and stores their byte rates by benchmark name;
 * Finalize then looks up both names of each pair and prints the quotient. The names in the
 * comparisons must therefore equal the registered benchmark names.
 */
#include "RatioReporter.h"

#include "Measure.h"

#include <iomanip>
#include <ostream>
#include <unistd.h>
#include <utility>

namespace cofferly {
namespace {

benchmark::ConsoleReporter::OutputOptions ConsoleOptions() {
    // Colour codes go to a terminal only; output sent to a file or pipe stays plain text.
    return ::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                   : benchmark::ConsoleReporter::OO_None;
}

} // namespace

TRatioReporter::TRatioReporter(std::vector<TComparison> comparisons)
    : ConsoleReporter(ConsoleOptions()), comparisons_(std::move(comparisons)) {}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // The counter is there only for benchmarks that report the bytes they processed; without
        // it a run has no speed to compare.
        const auto rate = run.counters.find("bytes_per_second");
        if (run.error_occurred || rate == run.counters.end())
            continue;
        // Each repetition adds one sample. Of the aggregates only the median is kept, since a mean
        // or deviation would distort the result.
        if (run.run_type == Run::RT_Iteration)
            samples_[run.run_name.function_name].push_back(rate->second.value);
        else if (run.aggregate_name == "median")
            medians_[run.run_name.function_name] = rate->second.value;
    }
}

// Only the aggregates reach the reporter when the repetitions themselves are not reported.
std::optional<double> TRatioReporter::MedianBytesPerSecond(const std::string& name) const {
    // An entry in samples_ is created together with its first value, so Median never gets an empty
    // list here.
    if (const auto samples = samples_.find(name); samples != samples_.end())
        return bench::Median(samples->second);
    if (const auto median = medians_.find(name); median != medians_.end())
        return median->second;
    return std::nullopt;
}

void TRatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    for (const TComparison& comparison : comparisons_) {
        out << "\nMedian speed against " << comparison.against;
        if (comparison.target)
            out << " (target: at least " << *comparison.target << "x)";
        out << '\n';
        for (const TPair& pair : comparison.pairs) {
            const auto measured = MedianBytesPerSecond(pair.measured);
            const auto baseline = MedianBytesPerSecond(pair.baseline);
            if (!measured || !baseline)
                continue; // filtered out of this run
            // The unrounded ratio is judged: against a target of 15, a ratio of 14.996 is shown as
            // 15.00x and still counts as MISSED.
            const double ratio = *measured / *baseline;
            out << std::left << std::setw(16) << pair.measured << std::right << std::fixed
                << std::setprecision(2) << std::setw(8) << ratio << 'x';
            if (comparison.target)
                out << "  " << (ratio >= *comparison.target ? "met" : "MISSED");
            out << '\n';
        }
    }
    ConsoleReporter::Finalize();
}

} // namespace cofferly
