#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cofferly {

// The console table, followed by the speed of each measured benchmark against its baseline, both
// taken from the same run. Each speed is the median bytes per second over the repetitions.
class TRatioReporter final : public benchmark::ConsoleReporter {
public:
    struct TPair {
        std::string measured;
        std::string baseline;
    };

    // Pairs whose baselines are of one kind, named in the heading ("the per-byte loop"). A target
    // is the least ratio that counts as met; without one the ratios are only shown.
    struct TComparison {
        std::string against;
        std::vector<TPair> pairs;
        std::optional<double> target;
    };

    explicit TRatioReporter(std::vector<TComparison> comparisons);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::optional<double> MedianBytesPerSecond(const std::string& name) const;

    std::vector<TComparison> comparisons_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};

} // namespace cofferly
