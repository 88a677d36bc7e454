/*
 * Reads RTF token by token and stops at the first event its caller has to judge, such as a closed
 * outer group or a bad escape. ScanRtf counts the braces, while a walk object over the caller's
 * cursor reads control words and can take one byte back. The cursor keeps its place between calls,
 * so a scan given the returned depth goes on behind the last stop.
 */
#include "RtfScan.h"

#include <string>

namespace cofferly {
namespace {

constexpr int NoByte = -1;
constexpr std::size_t MaxParameterDigits = 10;

bool IsLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

bool IsHex(int c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsText(int c) {
    return (c >= 0x20 && c != 0x7F) || c == '\t' || c == '\r' || c == '\n';
}

// Reads the bytes of one RTF walk, with room to hand back the byte that ended a control word.
class TRtfWalk {
public:
    explicit TRtfWalk(TOutputCursor& cursor) : cursor_(cursor) {}

    int Next() {
        const int held = held_;
        held_ = NoByte;
        return held != NoByte ? held : cursor_.Next();
    }
    std::int64_t Offset() const { return cursor_.Offset() - (held_ != NoByte ? 1 : 0); }

    // Reads a control word after its backslash and first letter; false when \binN data runs
    // past the output's end.
    bool ControlWord(int first) {
        std::string word(1, static_cast<char>(first));
        int c = cursor_.Next();
        for (; IsLetter(c); c = cursor_.Next())
            word += static_cast<char>(c);
        const bool negative = c == '-';
        if (negative)
            c = cursor_.Next();
        std::int64_t parameter = 0;
        std::size_t digits = 0;
        // Digits past the tenth are read but left out of the value, which so stays below 10^10 and
        // cannot overflow.
        for (; IsDigit(c); c = cursor_.Next())
            if (++digits <= MaxParameterDigits)
                parameter = parameter * 10 + (c - '0');
        if (c != ' ')
            held_ = c;
        if (word != "bin" || negative || parameter == 0)
            return true;
        // The held byte is already data: in \bin5abcde the 'a' is held, so it is dropped and 4
        // more bytes are skipped. In \bin5 abcde the space was consumed and the full 5 are
        // skipped.
        if (held_ != NoByte) {
            held_ = NoByte;
            --parameter;
        }
        return cursor_.Skip(parameter);
    }

private:
    TOutputCursor& cursor_;
    int held_ = NoByte;
};

} // namespace

TRtfScan ScanRtf(TOutputCursor& cursor, std::int64_t limit, int depth) {
    TRtfWalk walk(cursor);
    for (;;) {
        const std::int64_t at = walk.Offset();
        // The limit is tested between tokens, so a control word begun before it is still read to
        // its end.
        const int c = at >= limit ? NoByte : walk.Next();
        if (c == NoByte)
            return {TRtfStop::rsOut, at, depth};
        if (c == '{')
            ++depth;
        else if (c == '}' && --depth <= 0)
            return {depth == 0 ? TRtfStop::rsClosed : TRtfStop::rsUnderflow, walk.Offset(), depth};
        else if (!IsText(c))
            return {TRtfStop::rsNotText, at, depth};
        if (c != '\\')
            continue;
        // The byte behind a backslash is taken here, so \{ and \} do not reach the brace count.
        const int next = walk.Next();
        if (IsLetter(next) && !walk.ControlWord(next))
            return {TRtfStop::rsOut, walk.Offset(), depth};
        if (next == '\'' && (!IsHex(walk.Next()) || !IsHex(walk.Next())))
            return {TRtfStop::rsBadEscape, at, depth};
    }
}

} // namespace cofferly
