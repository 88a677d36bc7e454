#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A JPEG image: its markers walked from SOI to EOI, each segment skipped by its length, the
// entropy-coded data after SOS skipped up to the next marker (0xFF followed by neither a stuffed
// 0x00 nor a restart marker). JPEG has no check values and its decoders skip much that is out of
// place, so the reader refuses only what libjpeg refuses outright: a segment length below 2. A
// walk that does not reach EOI leaves the end unsettled.
class TJpegReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
