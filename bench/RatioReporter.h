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

    TRatioReporter(std::vector<TPair> pairs, double target);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::optional<double> MedianBytesPerSecond(const std::string& name) const;

    std::vector<TPair> pairs_;
    double target_;
    std::map<std::string, std::vector<double>> samples_;
    std::map<std::string, double> medians_;
};

} // namespace cofferly
