#pragma once

#include "engine/FileLayer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cofferly {

// What a format's reader finds in an unlocked output.
enum class TFormatVerdict {
    fvOther,  // not this format
    fvEnds,   // this format, ending at TFormatEnd::End
    fvBroken, // this format, with a structure that a right lock string would have left whole
};
using enum TFormatVerdict;

// How sure a reader is of the end it gives.
enum class TEndCertainty {
    ecSettled,   // the structure says so, and its check values agree
    ecUnsettled, // the structure leaves it open: no byte beyond the fill's start may be cut
};
using enum TEndCertainty;

// What kind of evidence a broken structure is of a wrong lock string, strongest first.
enum class TBreak {
    bkNone,
    bkCheckValue, // a check value (CRC, checksum, a decoded size) disagrees with its data
    bkMagic,      // the kind's magic bytes or a marker it repeats are partly right
    bkSpread,     // the structure is broken at several places spread through the file
    bkOnePlace,   // the structure is broken at one place: a length, an offset, a field's value
};
using enum TBreak;

struct TFormatEnd {
    TFormatVerdict Verdict = fvOther;
    std::int64_t End = 0;
    TEndCertainty Certainty = ecSettled;
    // For a broken structure: what was found broken, in a few words of a string literal ("chunk
    // CRC", "segment length"), and what kind of evidence that is. For an unsettled end, why it
    // is not settled, where the reader says.
    std::string_view Reason;
    TBreak Break = bkNone;

    static TFormatEnd Other() { return {}; }
    static TFormatEnd Broken(std::string_view reason, TBreak kind) {
        return {fvBroken, 0, ecSettled, reason, kind};
    }
    static TFormatEnd Ends(std::int64_t end, TEndCertainty certainty = ecSettled) {
        return {fvEnds, end, certainty, {}, bkNone};
    }
};

// What a reader is told besides the output.
struct TFormatRead {
    // Where the fill may start (see OutputTail.h): from there on every byte equals the key byte
    // at its block position.
    std::int64_t FillStart = 0;
    // Decode all the compressed contents and compare them with their check values, rather than
    // the bounded part that judges a lock string as well (--verify).
    bool Verify = false;
    // How many positions apart the key bytes repeat (KeyPeriod, engine/Keys.h), so that a reader
    // can tell the bytes of each lock string character apart; 0 when not known.
    std::size_t KeyPeriod = 0;
};

// Reads one format's structure in an unlocked output. A reader parses bytes from strangers: it
// reads only through output, does work and takes memory bounded by the output's size, and never
// recurses without a depth limit.
class TFormatReader {
public:
    virtual ~TFormatReader() = default;

    virtual TFormatEnd Read(TFinishedOutput& output, const TFormatRead& read) const = 0;
};

} // namespace cofferly
