#pragma once

#include "FlacFrameHeader.h"
#include "checks/FormatReader.h"
#include "checks/formats/ReadWindow.h"

namespace cofferly {

// What a FLAC stream's STREAMINFO block tells of its frames.
struct TFlacStreamInfo {
    std::uint32_t MaxBlockSize = 0;
    // 0 when unknown.
    std::int64_t MaxFrameSize = 0;
    // 0 when unknown.
    std::uint64_t TotalSamples = 0;
};

// Walks a FLAC stream's frames. Frames have no length field: a frame ends where the next frame's
// header (sync code, CRC-8, the next number) starts, and the CRC-16 of the bytes between must
// hold; a later frame found first means a garbled header. The last frame, the one that
// completes the total samples, ends where its CRC-16 holds, and is broken where it never does.
// Frames of the first MiB are walked (all under --verify), then the walk goes on from a frame
// found in the last MiB before the fill.
class TFlacFrames {
public:
    TFlacFrames(TFinishedOutput& output, const TFormatRead& read, const TFlacStreamInfo& info)
        : window_(output), size_(output.Size()), read_(read), info_(info) {}

    TFormatEnd From(std::int64_t offset);

private:
    std::optional<TFlacFrameHeader> HeaderAt(std::int64_t offset);
    std::uint64_t SamplesTo(const TFlacFrameHeader& header) const;
    // The next frame's offset; CrcFails (-1) when the next frame is there but this one's CRC does
    // not hold, LaterFrame (-2) when a later frame is there instead; nothing when no next frame
    // follows.
    std::optional<std::int64_t> NextFrame(std::int64_t offset, const TFlacFrameHeader& header);
    TFormatEnd LastFrameEnd(std::int64_t offset, const TFlacFrameHeader& header);
    std::optional<std::int64_t> FrameNearTheEnd(std::int64_t from);

    TReadWindow window_;
    std::int64_t size_;
    const TFormatRead& read_;
    TFlacStreamInfo info_;
};

} // namespace cofferly
