/*
 * Splits a stream into members while its bytes pass in chunks. Feed switches between two working
 * states: InMember hands bytes to the decoder until a member ends, and Between collects the bytes
 * behind it until they tell whether another member starts. Both return how many bytes they took,
 * and fed_ grows only afterwards, so during a call it is the stream offset of the bytes passed in.
 * Finish judges the state that the last Feed left.
 */
#include "MemberStreamReader.h"

namespace cofferly {

TMemberStreamReader::TMemberStreamReader(std::unique_ptr<TDecoder> decoder, std::size_t magicSize,
                                         bool zerosBetween)
    : decoder_(std::move(decoder)), magicSize_(magicSize), zerosBetween_(zerosBetween) {}

bool TMemberStreamReader::Follows(std::span<const std::uint8_t> head) const {
    return head.size() >= magicSize_ && StartsMember(head.first(magicSize_));
}

void TMemberStreamReader::Feed(std::span<const std::uint8_t> bytes) {
    if (!started_) {
        started_ = true;
        if (!decoder_->Start())
            state_ = TState::sFailed;
    }
    while (!bytes.empty() && (state_ == TState::sMember || state_ == TState::sBetween)) {
        const std::size_t taken = state_ == TState::sMember ? InMember(bytes) : Between(bytes);
        fed_ += static_cast<std::int64_t>(taken);
        bytes = bytes.subspan(taken);
    }
    // Once a final state is reached, the rest is counted but no longer decoded.
    fed_ += static_cast<std::int64_t>(bytes.size());
}

std::size_t TMemberStreamReader::InMember(std::span<const std::uint8_t> bytes) {
    const TDecodeStep step = decoder_->Decode(bytes);
    if (step.Status == dsEnded) {
        // With fed_ at 1000 and 50 bytes taken, the member ended at offset 1050.
        end_ = fed_ + static_cast<std::int64_t>(step.Taken);
        state_ = TState::sBetween;
        magic_.clear();
    } else if (step.Status == dsBroken) {
        state_ = TState::sFailed;
    } else if (step.Status == dsUnjudged) {
        state_ = TState::sUnjudged;
    }
    return step.Taken;
}

std::size_t TMemberStreamReader::Between(std::span<const std::uint8_t> bytes) {
    std::size_t taken = 0;
    // Zeros are skipped only before the first magic byte is held, because a magic may itself
    // contain a zero, as xz's does. Skipped zeros move end_ along.
    if (magic_.empty() && zerosBetween_) {
        while (taken < bytes.size() && bytes[taken] == 0)
            ++taken;
        end_ += static_cast<std::int64_t>(taken);
    }
    while (taken < bytes.size() && magic_.size() < magicSize_)
        magic_.push_back(bytes[taken++]);
    // The magic bytes may be spread over several chunks; magic_ keeps those seen so far for the
    // next call.
    if (magic_.size() < magicSize_)
        return taken;
    if (!StartsMember(magic_) || !decoder_->Start()) {
        state_ = TState::sEnded;
        return taken;
    }
    // The magic bytes were taken here; the decoder reads its member from the start.
    state_ = TState::sMember;
    // Taken from end_, since fed_ may already include magic bytes from earlier chunks.
    memberStart_ = end_;
    const TDecodeStep step = decoder_->Decode(magic_);
    if (step.Status != dsMore || step.Taken != magic_.size())
        state_ = TState::sFailed;
    return taken;
}

TFormatEnd TMemberStreamReader::Finish(std::int64_t fillStart) {
    if (state_ == TState::sUnjudged)
        return TFormatEnd::Other();
    // A stream that stops with fewer than magicSize_ bytes behind a member is still in sBetween,
    // so those bytes count as lying after the end.
    if (state_ == TState::sBetween || state_ == TState::sEnded)
        return TFormatEnd::Ends(end_);
    // A decoder fails on garbled data at its codes or at its check values: either says as surely
    // as a check value that these are not the bytes it was given.
    return memberStart_ > 0 && memberStart_ >= fillStart
               ? TFormatEnd::Ends(end_)
               : TFormatEnd::Broken("compressed data", bkCheckValue);
}

} // namespace cofferly
