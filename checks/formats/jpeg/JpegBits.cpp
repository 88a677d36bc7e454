/*
 * Hands out a scan's bits from each byte's highest down, fetching a byte only when a bit needs it.
 * Once starved_ is set, Fetch returns zeros and leaves the cursor alone, until RestartMarker finds
 * a restart marker and clears that state.
 */
#include "JpegBits.h"

namespace cofferly {
namespace {

constexpr int MarkerPrefix = 0xFF;
constexpr int FirstRestart = 0xD0;
constexpr int LastRestart = 0xD7;

} // namespace

int TJpegBits::MarkerCode() {
    int code = cursor_.Next();
    while (code == MarkerPrefix)
        code = cursor_.Next();
    return code;
}

int TJpegBits::Fetch() {
    if (starved_ || cursor_.Offset() >= fillStart_) {
        starved_ = true;
        return 0;
    }
    const int byte = cursor_.Next();
    if (byte != MarkerPrefix && byte >= 0)
        return byte;
    const int code = byte < 0 ? -1 : MarkerCode();
    if (code == 0)
        return MarkerPrefix;
    starved_ = true;
    marker_ = code;
    return 0;
}

int TJpegBits::Bit() {
    if (count_ == 0) {
        byte_ = Fetch();
        count_ = 8;
    }
    --count_;
    return (byte_ >> count_) & 1;
}

void TJpegBits::Skip(int count) {
    for (int i = 0; i < count; ++i)
        Bit();
}

int TJpegBits::RestartMarker() {
    count_ = 0;
    // If decoding already ran into the marker, its code is in marker_ and the cursor stands past
    // it; a second read here would take scan data for the marker.
    if (!starved_) {
        const int byte = cursor_.Next();
        if (byte >= 0 && byte != MarkerPrefix)
            return -1;
        starved_ = true;
        marker_ = byte < 0 ? -1 : MarkerCode();
    }
    if (marker_ < FirstRestart || marker_ > LastRestart)
        return marker_;
    const int marker = marker_;
    starved_ = false;
    marker_ = -1;
    return marker;
}

} // namespace cofferly
