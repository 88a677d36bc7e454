/*
 * Pumps one descriptor into another a buffer at a time: each pass of Run fills the input buffer,
 * turns its blocks into the output buffer and sends them. When an unlocked stream is followed, the
 * first pass settles from the stream's head how its end will be found, and each pass keeps its
 * final block back, since only the end of the input shows which block is the last. The end of
 * input, the chosen reader and the held block live in members that are not reset, so an object
 * serves one Run.
 */
#include "StreamJob.h"

#include "StopAwareIo.h"
#include "checks/FormatCheck.h"
#include "checks/FormatCut.h"
#include "checks/FormatRegistry.h"
#include "checks/OutputTail.h"
#include "checks/formats/text/TextBytes.h"
#include "checks/formats/text/TextReader.h"
#include "checks/streams/StreamReader.h"
#include "engine/BagSize.h"
#include "engine/InOutError.h"
#include "engine/Transform.h"

#include <algorithm>
#include <optional>

namespace cofferly {

// The key string and key block are kept by reference and must outlive the job. Following is
// switched off for locking, whatever the caller asks.
TStreamJob::TStreamJob(int inFd, std::string inName, int outFd, std::string outName, TLockMode mode,
                       const TKeyString& keyString, const TKeyBlock& keyBlock, TChecks checks)
    : inFd_(inFd), inName_(std::move(inName)), outFd_(outFd), outName_(std::move(outName)),
      mode_(mode), keyString_(keyString), keyBlock_(keyBlock),
      followKind_(checks.FollowKind && mode == lmUnlock),
      keepRefused_(std::move(checks.KeepRefused)) {}

// Defined here, where TStreamReader is complete: the header only declares it, and the unique_ptr
// needs the full type to delete it.
TStreamJob::~TStreamJob() = default;

std::int64_t TStreamJob::Run(TProgressLine& progress) {
    TStopAwareIo io;
    const auto transform = mode_ == lmLock ? LockBlock : UnlockBlock;
    progress.Start(inName_, TProgressLine::UnknownSize);
    std::int64_t blocksWritten = 0;
    std::int64_t bytesSent = 0;
    while (!inputEnded_) {
        const std::size_t count = Fill(io);
        // The size of a stream is known only at its end, so earlier blocks may already be out when
        // this throws.
        if (inputEnded_ && mode_ == lmUnlock)
            CheckBagSize(blocksWritten * static_cast<std::int64_t>(BlockSize) +
                             static_cast<std::int64_t>(count),
                         inName_);
        std::size_t blocks = count / BlockSize;
        // A remainder is not carried into the next pass, so TFileBuffer::Size has to be a whole
        // number of blocks; then only the last pass can have one.
        const std::size_t rest = count % BlockSize;
        // The last block is filled up with key block bytes, as a short read leaves it in a job;
        // an empty input still gives one block.
        if (inputEnded_ && (rest > 0 || blocksWritten + static_cast<std::int64_t>(blocks) == 0)) {
            // The fill keeps its place in the key block: with a rest of 100, bytes 100 to 4095 of
            // the key block follow the data. A rest of 0 here means an empty input, which gets the
            // whole key block.
            std::copy(keyBlock_.begin() + static_cast<std::ptrdiff_t>(rest), keyBlock_.end(),
                      in_.Data() + count);
            ++blocks;
        }
        for (std::size_t b = 0; b < blocks; ++b) {
            transform(keyString_, TConstBlockSpan(in_.Data() + b * BlockSize, BlockSize),
                      TBlockSpan(out_.Data() + b * BlockSize, BlockSize));
            progress.Tick(blocksWritten + static_cast<std::int64_t>(b));
        }
        // blocksWritten grows only at the end of a pass, so this runs once, while out_ still
        // begins with the stream's head.
        if (followKind_ && blocksWritten == 0 && blocks > 0) {
            reader_ = StreamReaderFor(std::span(out_.Data(), StreamHeadSize));
            garbled_ = GarbledStreamHead(std::span(out_.Data(), StreamHeadSize));
            text_ = reader_ == nullptr && garbled_.empty() &&
                    FormatKindByContent(std::span(out_.Data(), StreamHeadSize)) == nullptr &&
                    LooksLikeText(std::span(out_.Data(), std::min(count, TextSniffSize)));
        }
        if (reader_ != nullptr)
            reader_->Feed(std::span(out_.Data(), blocks * BlockSize));
        if (followKind_) {
            bytesSent += static_cast<std::int64_t>(SendHoldingBack(blocks, io));
        } else {
            Send(out_.Data(), blocks * BlockSize, io);
            bytesSent += static_cast<std::int64_t>(blocks * BlockSize);
        }
        blocksWritten += static_cast<std::int64_t>(blocks);
    }
    // blocksWritten includes the held block, so the size passed on is that of the uncut stream.
    if (holding_)
        bytesSent += static_cast<std::int64_t>(
            SendLastBlock(blocksWritten * static_cast<std::int64_t>(BlockSize), io));
    progress.Complete(blocksWritten);
    return bytesSent;
}

// A garbled head is tested first, as it needs no reader. The second test uses reader_, so a broken
// verdict may only come from a reader.
std::optional<EInOutError> TStreamJob::Refusal(const TFormatEnd& end) const {
    if (!garbled_.empty())
        return EInOutError::Refused(RefusalText(std::string(garbled_) + " file"), inName_,
                                    "magic bytes");
    if (end.Verdict == fvBroken)
        return EInOutError::Refused(RefusalText(std::string(reader_->Kind()) + " file"), inName_,
                                    std::string(end.Reason));
    return std::nullopt;
}

std::size_t TStreamJob::SendHoldingBack(std::size_t blocks, TStopAwareIo& io) {
    // Happens when the input ended exactly with the previous buffer: the block held since then is
    // the last one and stays held.
    if (blocks == 0)
        return 0;
    std::size_t sent = 0;
    if (holding_) {
        Send(held_.data(), held_.size(), io);
        sent += held_.size();
    }
    // With 3 blocks a pass, the first sends 2 and returns 8192; the next sends the held one and 2
    // more, 12288 bytes.
    const std::size_t before = (blocks - 1) * BlockSize;
    Send(out_.Data(), before, io);
    std::copy_n(out_.Data() + before, BlockSize, held_.begin());
    holding_ = true;
    return sent + before;
}

std::size_t TStreamJob::SendLastBlock(std::int64_t size, TStopAwareIo& io) {
    const std::int64_t heldAt = size - static_cast<std::int64_t>(BlockSize);
    const TOutputTail tail{heldAt, {held_.begin(), held_.end()}};
    const std::int64_t fillStart = FillStart(tail, keyBlock_);
    const TFormatEnd end = reader_ != nullptr ? reader_->Finish(fillStart) : TFormatEnd::Other();
    std::int64_t cut = reader_ == nullptr      ? UnreadCut(tail, fillStart)
                       : end.Verdict == fvEnds ? FormatCut(end, fillStart, size)
                                               : size;
    if (const std::optional<EInOutError> refusal = Refusal(end)) {
        if (!keepRefused_ || !keepRefused_(*refusal)) {
            Send(held_.data(), held_.size(), io);
            throw *refusal;
        }
        cut = fillStart;
    }
    // The cut has to lie within the held block, as count is unsigned and indexes held_. For a size
    // of 12288 the block starts at 8192, and a cut at 10000 sends 1808 bytes.
    const auto count = static_cast<std::size_t>(cut - heldAt);
    Send(held_.data(), count, io);
    return count;
}

// Where a stream no reader follows is cut: nothing is left of an empty file, text that ends in
// a line end before the fill ends there, as in a file, and anything else keeps its last block.
std::int64_t TStreamJob::UnreadCut(const TOutputTail& tail, std::int64_t fillStart) const {
    if (IsWholeFill(tail, fillStart, keyBlock_))
        return 0;
    // Looks at the last byte before the fill, so the fill must start after the first byte of the
    // tail.
    if (text_ && EndsALine(tail.Bytes[static_cast<std::size_t>(fillStart - 1 - tail.Offset)]))
        return fillStart;
    return tail.End();
}

// Reads until the buffer is full or the input ends: a pipe hands over what it has, often less
// than a block.
std::size_t TStreamJob::Fill(TStopAwareIo& io) {
    std::size_t count = 0;
    while (count < TFileBuffer::Size) {
        std::size_t n = 0;
        try {
            n = io.Read(inFd_, in_.Data() + count, TFileBuffer::Size - count);
        } catch (const std::system_error& error) {
            // EStopped is no std::system_error, so a stop passes through here unchanged.
            throw StreamError(error, inName_);
        }
        // An input that exactly fills the buffer is not yet seen to end; the next call then
        // returns 0.
        if (n == 0) {
            inputEnded_ = true;
            break;
        }
        count += n;
    }
    return count;
}

void TStreamJob::Send(const std::uint8_t* data, std::size_t count, TStopAwareIo& io) {
    std::size_t done = 0;
    // A write may take only part of the data, so the loop goes on from there. A count of 0 writes
    // nothing.
    while (done < count) {
        try {
            done += io.Write(outFd_, data + done, count - done);
        } catch (const std::system_error& error) {
            throw StreamError(error, outName_);
        }
    }
}

} // namespace cofferly
