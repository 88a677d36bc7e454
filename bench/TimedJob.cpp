/*
 * Times a lock or unlock job inside this process, or another program as a child process. TimeJob
 * puts a TTimedCheck between the job and the caller's check, so the check's share can be told
 * apart from the job's elapsed time, which includes it. Median then reduces one field of many such
 * timings to a single figure.
 */
#include "TimedJob.h"

#include "Measure.h"
#include "engine/Keys.h"
#include "engine/LockJob.h"
#include "engine/PosixFileLayer.h"
#include "engine/SilentObserver.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cofferly::bench {

void TTimedCheck::Check(TFinishedOutput& output, const std::string& outputPath, TLockMode mode,
                        const TKeyBlock& keyBlock) {
    const TClock::time_point start = TClock::now();
    check_.Check(output, outputPath, mode, keyBlock);
    // Overwrites the earlier figure instead of adding to it, so Seconds holds the latest completed
    // check.
    Seconds = SecondsSince(start);
}

TTiming TimeJob(const std::string& input, const std::string& outputPath, const char* lockString,
                TOutputCheck* check) {
    PrepareOutput(outputPath);
    const TKeyString keyString = MakeKeyString(lockString);
    // The keys are made before the clocks start, so their cost stays out of the timing.
    const TKeyBlock keyBlock = MakeKeyBlock(keyString);
    TJobFlags flags;
    TSilentObserver observer;
    TPosixFileLayer fileLayer;
    // The settings carry a pointer to this object, so it is declared before the job and outlives
    // it.
    std::optional<TTimedCheck> timed;
    if (check != nullptr)
        timed.emplace(*check);
    TJobSettings settings;
    settings.OutputPath = outputPath;
    settings.Check = timed ? &*timed : nullptr;
    TLockJob job(flags, observer, fileLayer, settings);
    const double processorBefore = ProcessorSeconds();
    const TClock::time_point start = TClock::now();
    job.Run(input, keyString, keyBlock);
    // Braced initialisers are evaluated left to right, so the elapsed time is read first. Check
    // stays 0 if the job never called it.
    return {SecondsSince(start), ProcessorSeconds() - processorBefore, timed ? timed->Seconds : 0};
}

double Median(const std::vector<TTiming>& timings, double TTiming::*field) {
    std::vector<double> values;
    for (const TTiming& timing : timings)
        values.push_back(timing.*field);
    // Picks the overload for plain numbers from Measure.h, which needs at least one timing.
    return Median(std::move(values));
}

std::int64_t SizeOf(const std::string& path) {
    struct stat st {};
    Require(::stat(path.c_str(), &st) == 0, "cannot stat " + path);
    return st.st_size;
}

double RunProgram(const std::vector<std::string>& argv) {
    // Taken before the fork, so starting the process counts as part of its time.
    const TClock::time_point start = TClock::now();
    const pid_t child = ::fork();
    Require(child >= 0, "fork");
    if (child == 0) {
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        // execvp finds the end of the argument list by this null pointer.
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A program that could not be started exits with 127 and so throws here too, as does one ended
    // by a signal.
    Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, argv[0] + " failed");
    return SecondsSince(start);
}

} // namespace cofferly::bench
