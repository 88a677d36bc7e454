#include "MemberStreamReader.h"

namespace cofferly {

TMemberStreamReader::TMemberStreamReader(std::size_t magicSize, bool zerosBetween)
    : magicSize_(magicSize), zerosBetween_(zerosBetween) {}

void TMemberStreamReader::Feed(std::span<const std::uint8_t> bytes) {
    if (!started_) {
        started_ = true;
        if (!Restart())
            state_ = TState::sFailed;
    }
    while (!bytes.empty() && (state_ == TState::sMember || state_ == TState::sBetween)) {
        const std::size_t taken = state_ == TState::sMember ? InMember(bytes) : Between(bytes);
        fed_ += static_cast<std::int64_t>(taken);
        bytes = bytes.subspan(taken);
    }
    fed_ += static_cast<std::int64_t>(bytes.size());
}

std::size_t TMemberStreamReader::InMember(std::span<const std::uint8_t> bytes) {
    const TDecoded decoded = Decode(bytes);
    if (decoded.Step == TStep::tsEnded) {
        end_ = fed_ + static_cast<std::int64_t>(decoded.Taken);
        state_ = TState::sBetween;
        magic_.clear();
    } else if (decoded.Step == TStep::tsFailed) {
        state_ = TState::sFailed;
    }
    return decoded.Taken;
}

std::size_t TMemberStreamReader::Between(std::span<const std::uint8_t> bytes) {
    std::size_t taken = 0;
    if (magic_.empty() && zerosBetween_) {
        while (taken < bytes.size() && bytes[taken] == 0)
            ++taken;
        end_ += static_cast<std::int64_t>(taken);
    }
    while (taken < bytes.size() && magic_.size() < magicSize_)
        magic_.push_back(bytes[taken++]);
    if (magic_.size() < magicSize_)
        return taken;
    if (!StartsMember(magic_) || !Restart()) {
        state_ = TState::sEnded;
        return taken;
    }
    // The magic bytes were taken here; the decoder reads its member from the start.
    state_ = TState::sMember;
    memberStart_ = end_;
    const TDecoded decoded = Decode(magic_);
    if (decoded.Step != TStep::tsMore || decoded.Taken != magic_.size())
        state_ = TState::sFailed;
    return taken;
}

TFormatEnd TMemberStreamReader::Finish(std::int64_t fillStart) {
    if (state_ == TState::sBetween || state_ == TState::sEnded)
        return TFormatEnd::Ends(end_);
    return memberStart_ > 0 && memberStart_ >= fillStart
               ? TFormatEnd::Ends(end_)
               : TFormatEnd::Broken("compressed data", bkCheckValue);
}

} // namespace cofferly
