/*
 * Finds where a JPEG image ends by walking its markers. Read takes the SOI, then loops with one
 * marker in hand: it finishes at EOI, steps over a marker that has no segment, or skips the
 * segment and fetches the next marker. The helpers move the same cursor, so each begins where the
 * last one stopped.
 */
#include "JpegReader.h"

#include "checks/OutputCursor.h"

namespace cofferly {
namespace {

constexpr int MarkerPrefix = 0xFF;
constexpr int Soi = 0xD8;
constexpr int Eoi = 0xD9;
constexpr int Sos = 0xDA;
constexpr int Tem = 0x01;

bool IsRestart(int marker) {
    return marker >= 0xD0 && marker <= 0xD7;
}

// Skips entropy-coded data up to the next marker and gives that marker's code, or -1.
int SkipScan(TOutputCursor& cursor) {
    for (int byte = cursor.Next(); byte >= 0; byte = cursor.Next()) {
        if (byte != MarkerPrefix)
            continue;
        // FF 00 and FF D3 stay inside the scan, while FF FF D9 gives D9. When the output ends
        // behind an FF, code is -1 and is returned as it is.
        int code = cursor.Next();
        while (code == MarkerPrefix)
            code = cursor.Next();
        if (code != 0 && !IsRestart(code))
            return code;
    }
    return -1;
}

// The code of the marker at the cursor, fill bytes (0xFF) before it skipped; -1 when no marker
// is there.
int NextMarker(TOutputCursor& cursor) {
    if (cursor.Next() != MarkerPrefix)
        return -1;
    int code = cursor.Next();
    while (code == MarkerPrefix)
        code = cursor.Next();
    return code;
}

} // namespace

TFormatEnd TJpegReader::Read(TFinishedOutput& output, const TFormatRead&) const {
    TOutputCursor cursor(output, 0);
    if (NextMarker(cursor) != Soi)
        return TFormatEnd::Other();
    const TFormatEnd unsettled = TFormatEnd::Ends(output.Size(), ecUnsettled);
    int marker = NextMarker(cursor);
    for (;;) {
        if (marker == Eoi)
            return TFormatEnd::Ends(cursor.Offset());
        if (marker < 0 || marker == Soi)
            return unsettled;
        // These markers have no length field: reading one would take the bytes of the next marker
        // for it.
        if (marker == Tem || IsRestart(marker)) {
            marker = NextMarker(cursor);
            continue;
        }
        const int high = cursor.Next();
        const int low = cursor.Next();
        if (low < 0)
            return unsettled;
        // The length counts its own two bytes: 00 10 is 16, which leaves 14 to skip.
        const int length = high << 8 | low;
        if (length < 2)
            return TFormatEnd::Broken();
        if (!cursor.Skip(length - 2))
            return unsettled;
        marker = marker == Sos ? SkipScan(cursor) : NextMarker(cursor);
    }
}

} // namespace cofferly
