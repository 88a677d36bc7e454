#pragma once

#include "checks/FormatReader.h"

namespace cofferly {

// A PDF document: "%PDF-" within its first KiB, and its end behind the last "%%EOF" line of its
// last 64 KiB that starts before the fill. That end is settled when the "startxref" line right
// before it points at a cross-reference table ("xref") or a cross-reference stream's object
// ("N G obj"). PDF readers such as qpdf rebuild a
// cross-reference that does not agree and open the document all the same, so a wrong offset is
// no broken structure here: it only leaves the end unsettled.
class TPdfReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
