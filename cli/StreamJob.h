#pragma once

#include "ProgressLine.h"
#include "engine/FileBuffer.h"
#include "engine/InOutError.h"
#include "engine/JobFlags.h"
#include "engine/Keys.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace cofferly {

class TStopAwareIo;
class TStreamReader;
struct TFormatEnd;
struct TOutputTail;

// Locks or unlocks one stream into another: standard input, or a FILE read whole, into standard
// output. The bytes are those a job writes into a file: whole blocks, the last one filled up with
// key block bytes, at least one. A stream has no name to replace and nothing to erase, so this
// is a loop of its own rather than a job over a file layer.
//
// Unlocking with FollowKind, a stream of a kind that a stream reader follows (gzip) is followed
// as it passes, and the last block, held back to the end, is cut where the original ended, as the
// format check cuts a file. A structure a right lock string would have left whole is reported
// when the stream ends, after the last block went out whole: what was written stays written; so
// is a head that holds a stream kind's magic bytes garbled, whose last block is held back too.
// Unless KeepRefused, asked with that refusal, keeps the stream: its last block then goes out cut
// where the fill starts, and the job ends as done.
class TStreamJob {
public:
    struct TChecks {
        bool FollowKind = false;
        std::function<bool(const EInOutError& refusal)> KeepRefused = {};
    };

    // inName and outName name the two ends in messages.
    TStreamJob(int inFd, std::string inName, int outFd, std::string outName, TLockMode mode,
               const TKeyString& keyString, const TKeyBlock& keyBlock, TChecks checks);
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
    // Sends the held last block, cut where the stream's kind ended, or where the fill starts in a
    // stream kept in spite of its refusal; gives the bytes sent.
    std::size_t SendLastBlock(std::int64_t size, TStopAwareIo& io);
    std::int64_t UnreadCut(const TOutputTail& tail, std::int64_t fillStart) const;
    // Why the stream is refused, by its head or by how its reader found it to end (end).
    std::optional<EInOutError> Refusal(const TFormatEnd& end) const;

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
    bool followKind_;
    std::function<bool(const EInOutError& refusal)> keepRefused_;
    std::unique_ptr<TStreamReader> reader_;
    // The kind whose garbled magic bytes the stream starts with, if any.
    std::string_view garbled_;
    // Whether a stream starts as text (checks/formats/text/TextBytes.h), of no kind with magic
    // bytes: a kind read only in a file, such as PDF, keeps its last block.
    bool text_ = false;
    std::array<std::uint8_t, BlockSize> held_{};
    bool holding_ = false;
};

} // namespace cofferly
