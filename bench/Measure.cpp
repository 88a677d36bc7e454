/*
 * Gives the benchmarks their time readings, their median, a check that throws and a clean place to
 * write. Processor readings are running totals, so a caller takes one before the work and one
 * after it and subtracts.
 */
#include "Measure.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace cofferly::bench {

double SecondsSince(TClock::time_point start) {
    return std::chrono::duration<double>(TClock::now() - start).count();
}

double ProcessorSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return ProcessorSeconds(usage);
}

double ProcessorSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& time) {
        // 2 s and 500000 µs give 2.5.
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Sorts its own copy, so the caller's order of runs survives. It needs at least one value; {10, 1,
// 4, 2} has middle 2 and gives (2 + 4) / 2 = 3.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void Require(bool condition, const std::string& what) {
    if (!condition)
        throw std::runtime_error(what);
}

std::string TemporaryFolder(const std::string& prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string folder =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + ".XXXXXX";
    // mkdtemp replaces the X characters in place, so afterwards folder holds the name really
    // created.
    Require(::mkdtemp(folder.data()) != nullptr, "cannot make a folder in " + folder);
    return folder;
}

void PrepareOutput(const std::string& output) {
    ::unlink(output.c_str());
    ::sync();
}

} // namespace cofferly::bench
