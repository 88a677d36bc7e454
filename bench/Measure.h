#pragma once

#include <chrono>
#include <sys/resource.h>
#include <vector>

namespace cofferly::bench {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start);
// User plus system seconds of this process (RUSAGE_SELF) or of its reaped children
// (RUSAGE_CHILDREN) so far.
double ProcessorSeconds(int who = RUSAGE_SELF);
double Median(std::vector<double> values);

} // namespace cofferly::bench
