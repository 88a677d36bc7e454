#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The header a PDF document starts with. PDF readers find it anywhere in the first KiB, and so
// does TPdfReader; a file is known as PDF by its content only where the header starts it.
inline constexpr std::array<TMagic, 1> PdfMagic{{{0, "%PDF-"}}};

// A PDF document: "%PDF-" within its first KiB, and its end behind the last "%%EOF" line of its
// last 64 KiB that starts before the fill. That end is settled when the "startxref" line right
// before it points at a cross-reference table ("xref") or a cross-reference stream's object
// ("N G obj"); a "startxref" line or a last "%%EOF" garbled as a wrong lock string garbles them
// (a keyword partly right, an offset that is no number) is a broken structure. Where "startxref"
// points aside, the last "xref" table before it is read instead, the end left unsettled. The
// cross-reference sections from there (PdfXref.h) are compared with the objects they point at
// (PdfObjects.h), the first 4096 in-use entries or, with --verify, all of them: a trailer that does
// not parse, a cross-reference stream that does not inflate or whose Adler-32 disagrees, or entries
// that disagree scattered among ones that agree, is a broken structure. Then the Flate streams
// those entries point at are inflated, the first MiB of them or, with --verify, all (PdfStreams.h):
// an Adler-32 that disagrees, or streams that do not inflate spread through the file, are broken
// too. PDF readers such as qpdf rebuild a cross-reference that is off as a whole, or from some
// point on, and open the document all the same: such a document only leaves the end unsettled when
// "startxref" does not agree.
class TPdfReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
