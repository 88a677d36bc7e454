#pragma once

#include "checks/OutputCursor.h"

#include <cstdint>

namespace cofferly {

// Reads a JPEG scan's entropy-coded bits: stuffed zero bytes dropped, and a marker met in the
// data noted and stood in for by zero bits, as libjpeg does. The data stops where the fill may
// start: a scan cut short there is not judged by the fill's bytes.
class TJpegBits {
public:
    TJpegBits(TOutputCursor& cursor, std::int64_t fillStart)
        : cursor_(cursor), fillStart_(fillStart) {}

    int Bit();
    void Skip(int count);
    // Whether the data ran into a marker or the output's end: what follows is made-up zeros.
    bool Starved() const { return starved_; }
    // The marker the data ran into; -1 for none or the output's end.
    int Marker() const { return marker_; }
    // Drops the rest of the byte and reads the restart marker that must follow: its code, or -1
    // when another byte follows. Another marker, or the output's end, starves the data instead.
    int RestartMarker();

private:
    int Fetch();
    // The code of a marker whose prefix was just read, fill bytes skipped; -1 at the output's end.
    int MarkerCode();

    TOutputCursor& cursor_;
    std::int64_t fillStart_;
    int byte_ = 0;
    int count_ = 0;
    int marker_ = -1;
    bool starved_ = false;
};

} // namespace cofferly
