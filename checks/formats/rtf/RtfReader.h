#pragma once

#include "checks/FormatReader.h"
#include "checks/Magic.h"

#include <array>

namespace cofferly {

// The group and control word an RTF document starts with.
inline constexpr std::array<TMagic, 1> RtfMagic{{{0, "{\\rtf"}}};

// An RTF document: its text walked from "{\rtf" (see RtfScan.h) until the outer group's closing
// brace, behind which it ends; writers' CR, LF or NUL after that brace are data after the end and
// stay. RTF has no check values; its flaws are a control character in the text, a \' escape
// without hex digits, braces of text after the end that close a group never opened, and a
// document that ends in a closing brace with its groups still open. RTF readers pass over each,
// so one bad spot is kept; flaws spread through the document (FlawSpread.h) show a wrong lock
// string. A document whose outer group never closes, or one too long to walk without --verify,
// keeps an unsettled end.
class TRtfReader final : public TFormatReader {
public:
    TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const override;
};

} // namespace cofferly
