#pragma once

#include "ProgressLine.h"
#include "engine/FileBuffer.h"
#include "engine/JobFlags.h"
#include "engine/Keys.h"

#include <cstdint>
#include <string>

namespace cofferly {

class TStopSignalsBlocked;

// Locks or unlocks one stream into another: standard input, or a FILE read whole, into standard
// output. The bytes are those a job writes into a file: whole blocks, the last one filled up with
// key block bytes, at least one. A stream has no name to replace and nothing to erase, so this
// is a loop of its own rather than a job over a file layer.
class TStreamJob {
public:
    // inName and outName name the two ends in messages.
    TStreamJob(int inFd, std::string inName, int outFd, std::string outName, TLockMode mode,
               const TKeyString& keyString, const TKeyBlock& keyBlock);

    // Returns the bytes written. Throws EInOutError naming the end that failed, or the input when
    // it is unlocked and turns out to be no bag, and EStopped when a stop signal comes; what was
    // written by then stays written.
    std::int64_t Run(TProgressLine& progress);

private:
    std::size_t Fill(const TStopSignalsBlocked& blocked);
    void Send(std::size_t count, const TStopSignalsBlocked& blocked);

    int inFd_;
    std::string inName_;
    int outFd_;
    std::string outName_;
    TLockMode mode_;
    const TKeyString& keyString_;
    const TKeyBlock& keyBlock_;
    TFileBuffer in_;
    TFileBuffer out_;
    bool inputEnded_ = false;
};

} // namespace cofferly
