#pragma once

#include <chrono>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace cofferly::bench {

using TClock = std::chrono::steady_clock;

double SecondsSince(TClock::time_point start);
// User plus system seconds of this process (RUSAGE_SELF) or of its reaped children
// (RUSAGE_CHILDREN) so far.
double ProcessorSeconds(int who = RUSAGE_SELF);
// User plus system seconds of a usage report, such as wait4 gives for one child.
double ProcessorSeconds(const rusage& usage);
double Median(std::vector<double> values);

// Throws std::runtime_error with what when condition does not hold.
void Require(bool condition, const std::string& what);
// A new folder under $TMPDIR (or /tmp) whose name starts with prefix.
std::string TemporaryFolder(const std::string& prefix);
// Before a timed run that writes output: no output left over, and no dirty pages of an earlier
// run waiting for the disk.
void PrepareOutput(const std::string& output);

} // namespace cofferly::bench
