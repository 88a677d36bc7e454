#pragma once

#include "ProgressLine.h"
#include "engine/FileBuffer.h"
#include "engine/JobFlags.h"
#include "engine/Keys.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cofferly {

class TStopAwareIo;
class TStreamReader;

// Locks or unlocks one stream into another: standard input, or a FILE read whole, into standard
// output. The bytes are those a job writes into a file: whole blocks, the last one filled up with
// key block bytes, at least one. A stream has no name to replace and nothing to erase, so this
// is a loop of its own rather than a job over a file layer.
//
// Unlocking with checkFormat, a stream of a kind that a stream reader follows (gzip) is followed
// as it passes, and the last block, held back to the end, is cut where the original ended, as the
// format check cuts a file. A structure a right lock string would have left whole is reported
// when the stream ends, after the last block went out whole: what was written stays written; so
// is a head that holds a stream kind's magic bytes garbled.
class TStreamJob {
public:
    // inName and outName name the two ends in messages.
    TStreamJob(int inFd, std::string inName, int outFd, std::string outName, TLockMode mode,
               const TKeyString& keyString, const TKeyBlock& keyBlock, bool checkFormat);
    ~TStreamJob();

    // Returns the bytes written. Throws EInOutError naming the end that failed, or the input when
    // it is unlocked and turns out to be no bag or not of the kind it starts as, and EStopped when
    // a stop signal comes; what was written by then stays written.
    std::int64_t Run(TProgressLine& progress);

private:
    std::size_t Fill(TStopAwareIo& io);
    void Send(const std::uint8_t* data, std::size_t count, TStopAwareIo& io);
    // Sends blocks of unlocked output, holding the last one back; gives the bytes sent.
    std::size_t SendHoldingBack(std::size_t blocks, TStopAwareIo& io);
    // Sends the held last block, cut where the stream's kind ended; gives the bytes sent.
    std::size_t SendLastBlock(std::int64_t size, TStopAwareIo& io);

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
    bool checkFormat_;
    std::unique_ptr<TStreamReader> reader_;
    // The kind whose garbled magic bytes the stream starts with, if any.
    std::string_view garbled_;
    std::array<std::uint8_t, BlockSize> held_{};
    bool holding_ = false;
};

} // namespace cofferly
