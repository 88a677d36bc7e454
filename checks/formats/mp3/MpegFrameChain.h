#pragma once

#include "MpegAudioHeader.h"
#include "checks/FormatReader.h"
#include "checks/formats/ReadWindow.h"

#include <optional>

namespace cofferly {

// Walks the chain of MPEG audio frames of an MP3 file from where its ID3v2 tags end, through an
// APE tag and an ID3v1 tag, to where it ends. Frames repeat their stream's stable header bits or
// chain on to a frame that does; a protected layer III frame's CRC-16 must hold. Where the chain
// breaks, it picks up again within a small window after junk, leaving the end unsettled, unless a
// single changed byte would have kept the header there, or the one before, chaining: that, a bad
// CRC and an ID3v1 tag with a changed "TAG" are broken structures.
class TMpegFrameChain {
public:
    TMpegFrameChain(TFinishedOutput& output, const TFormatRead& read)
        : window_(output), size_(output.Size()), read_(read) {}

    TReadWindow& Window() { return window_; }

    TFormatEnd From(std::int64_t offset);
    // Where the first frame of the chain starts, once From has walked it.
    std::int64_t FirstFrame() const { return first_; }
    // The frame whose header is at offset, when it lies whole within the output.
    std::optional<TMpegAudioHeader> FrameAt(std::int64_t offset);

private:
    TFormatEnd End(std::int64_t offset) const;
    bool GarbledId3v1(std::int64_t offset);
    bool ChainsOn(const TMpegAudioHeader& header, std::int64_t offset);
    bool CrcHolds(const TMpegAudioHeader& header, std::int64_t offset);
    std::int64_t TagEnd(std::int64_t offset);
    std::optional<std::int64_t> Resync(std::int64_t offset);
    bool Garbled(std::int64_t offset, std::int64_t next);

    TReadWindow window_;
    std::int64_t size_;
    const TFormatRead& read_;
    std::optional<std::uint32_t> stable_;
    bool unsure_ = false;
    int resyncs_ = 0;
    std::int64_t first_ = 0;
};

} // namespace cofferly
