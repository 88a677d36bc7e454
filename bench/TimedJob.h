#pragma once

#include "engine/OutputCheck.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cofferly::bench {

// Elapsed and processor (user + system) seconds of one job, and of the check within it.
struct TTiming {
    double Elapsed = 0;
    double Processor = 0;
    double Check = 0;
};

// A check handed to a job with its own time measured.
class TTimedCheck final : public TOutputCheck {
public:
    explicit TTimedCheck(TOutputCheck& check) : check_(check) {}

    void Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
               const TKeyBlock& keyBlock) override;

    double Seconds = 0;

private:
    TOutputCheck& check_;
};

// One job with the system's file layer over input into outputPath, as the programs run it, with
// check handed to it (none when null), after PrepareOutput.
TTiming TimeJob(const std::string& input, const std::string& outputPath, const char* lockString,
                TOutputCheck* check);

double Median(const std::vector<TTiming>& timings, double TTiming::*field);
std::int64_t SizeOf(const std::string& path);
// Runs argv (a program on the path and its arguments) and waits; throws when it fails. Gives its
// elapsed seconds.
double RunProgram(const std::vector<std::string>& argv);

} // namespace cofferly::bench
