/*
 * Runs a lock job inside the test program, with default flags and a silent observer, and can turn
 * the error it throws into a number to compare.
 */
#include "CheckJob.h"

#include "engine/InOutError.h"
#include "engine/Keys.h"
#include "engine/LockJob.h"
#include "engine/PosixFileLayer.h"
#include "engine/SilentObserver.h"

namespace cofferly::test {
void RunJob(const std::string& path, std::string_view lockString, TOutputCheck* check) {
    TJobFlags flags;
    TSilentObserver observer;
    TPosixFileLayer fileLayer;
    TJobSettings settings;
    settings.Check = check;
    TLockJob job(flags, observer, fileLayer, settings);
    const TKeyString keyString = MakeKeyString(lockString);
    job.Run(path, keyString, MakeKeyBlock(keyString));
}

// Other exceptions than EInOutError are not caught and reach the caller.
int JobErrorCode(const std::string& path, std::string_view lockString, TOutputCheck* check) {
    try {
        RunJob(path, lockString, check);
    } catch (const EInOutError& error) {
        return error.Code();
    }
    return 0;
}

} // namespace cofferly::test
