#pragma once

#include "checks/OutputCursor.h"

#include <cstdint>

namespace cofferly {

// Why a walk over RTF text stopped.
enum class TRtfStop {
    rsClosed,    // the group open when the walk started closed
    rsUnderflow, // a closing brace with no group open
    rsOut,       // the limit or the output's end came first
    rsNotText,   // a control character (other than tab, CR and LF) outside \bin data
    rsBadEscape, // \' not followed by two hex digits
};

struct TRtfScan {
    TRtfStop Stop = TRtfStop::rsOut;
    // Where the walk stopped: behind the closing brace, or at the byte that stopped it.
    std::int64_t Offset = 0;
    // The group depth there, from which a walk past a flaw goes on.
    int Depth = 0;
};

// Walks RTF from the cursor up to limit, at a group depth of depth: braces open and close groups,
// control words are read with their numeric parameter and a space that ends them, \binN data is
// skipped by its count, and \'hh escapes must hold hex digits. Stops when depth falls to zero
// from above, or below zero.
TRtfScan ScanRtf(TOutputCursor& cursor, std::int64_t limit, int depth);

} // namespace cofferly
