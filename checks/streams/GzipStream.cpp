#include "GzipStream.h"

namespace cofferly {
namespace {

constexpr std::array<std::uint8_t, 2> Magic{0x1F, 0x8B};
// zlib's window size in bits, plus 16 for the gzip header and trailer instead of zlib's own.
constexpr int GzipWindowBits = 15 + 16;

} // namespace

TGzipStream::TGzipStream() {
    ready_ = inflateInit2(&stream_, GzipWindowBits) == Z_OK;
    if (!ready_)
        state_ = TState::sFailed;
}

TGzipStream::~TGzipStream() {
    if (ready_)
        inflateEnd(&stream_);
}

void TGzipStream::Feed(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty() && (state_ == TState::sMember || state_ == TState::sBetween)) {
        const std::size_t taken = state_ == TState::sMember ? Decode(bytes) : LookForMember(bytes);
        fed_ += static_cast<std::int64_t>(taken);
        bytes = bytes.subspan(taken);
    }
    fed_ += static_cast<std::int64_t>(bytes.size());
}

std::size_t TGzipStream::Decode(std::span<const std::uint8_t> bytes) {
    stream_.next_in = bytes.data();
    stream_.avail_in = static_cast<uInt>(bytes.size());
    while (stream_.avail_in > 0) {
        stream_.next_out = decoded_.data();
        stream_.avail_out = static_cast<uInt>(decoded_.size());
        const int status = inflate(&stream_, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            const std::size_t taken = bytes.size() - stream_.avail_in;
            end_ = fed_ + static_cast<std::int64_t>(taken);
            state_ = TState::sBetween;
            magicSeen_ = 0;
            return taken;
        }
        if (status != Z_OK && (status != Z_BUF_ERROR || stream_.avail_in > 0)) {
            state_ = TState::sFailed;
            return bytes.size() - stream_.avail_in;
        }
    }
    return bytes.size();
}

std::size_t TGzipStream::LookForMember(std::span<const std::uint8_t> bytes) {
    std::size_t taken = 0;
    while (taken < bytes.size() && magicSeen_ < Magic.size()) {
        if (bytes[taken] != Magic[magicSeen_]) {
            state_ = TState::sEnded;
            return taken;
        }
        ++magicSeen_;
        ++taken;
    }
    if (magicSeen_ == Magic.size()) {
        // The member's magic bytes were taken here; zlib reads its header from the start.
        inflateReset(&stream_);
        state_ = TState::sMember;
        memberStart_ = end_;
        stream_.next_in = Magic.data();
        stream_.avail_in = static_cast<uInt>(Magic.size());
        stream_.next_out = decoded_.data();
        stream_.avail_out = static_cast<uInt>(decoded_.size());
        if (inflate(&stream_, Z_NO_FLUSH) != Z_OK)
            state_ = TState::sFailed;
    }
    return taken;
}

TFormatEnd TGzipStream::Finish(std::int64_t fillStart) {
    switch (state_) {
    case TState::sBetween:
    case TState::sEnded:
        return TFormatEnd::Ends(end_);
    case TState::sMember:
    case TState::sFailed:
        // A member that did not decode to its end: magic bytes in the fill are the key bytes'
        // by chance; anywhere else the data is garbled.
        return memberStart_ > 0 && memberStart_ >= fillStart ? TFormatEnd::Ends(end_)
                                                             : TFormatEnd::Broken();
    }
    return TFormatEnd::Broken();
}

} // namespace cofferly
