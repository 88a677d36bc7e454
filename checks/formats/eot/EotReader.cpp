/*
 * Finds where an embedded OpenType file ends by following its header to the font data. The fixed
 * 82 bytes give the sizes, version and flags; THeaderWalk then steps through the fields of varying
 * length, and the place it stops at is where the font data begins. Font data stored plainly is
 * handed to TSfntReader as a stretch of its own. Flaws noted on the way are weighed last, once no
 * step has found the structure broken.
 */
#include "EotReader.h"

#include "checks/ByteOrder.h"
#include "checks/FlawSpread.h"
#include "checks/OutputBytes.h"
#include "checks/formats/OutputStretch.h"
#include "checks/formats/sfnt/SfntReader.h"

#include <algorithm>

namespace cofferly {
namespace {

constexpr std::size_t FixedSize = 82;
constexpr std::size_t ReservedAt = 64;
constexpr std::size_t ReservedSize = 18; // Reserved1 to Reserved4, and the first padding
constexpr std::uint32_t Version21 = 0x00020001;
constexpr std::uint32_t Version22 = 0x00020002;
// Font data compressed (MicroType Express), or obfuscated with XOR.
constexpr std::uint32_t Compressed = 0x00000004;
constexpr std::uint32_t Obfuscated = 0x10000000;

// The variable part of the header read field by field from the output; past the output, reading
// fails.
class THeaderWalk {
public:
    THeaderWalk(TFinishedOutput& output, std::int64_t at, TFlawSpread& flaws)
        : output_(output), at_(at), flaws_(flaws) {}

    // A short read sets failed_, returns 0 and does not move, so callers can go on stepping and
    // ask Failed once at the end.
    std::uint32_t Number(std::size_t size) {
        const std::vector<std::uint8_t> bytes = BytesAt(output_, at_, size);
        if (bytes.size() != size) {
            failed_ = true;
            return 0;
        }
        at_ += static_cast<std::int64_t>(size);
        return static_cast<std::uint32_t>(LittleEndianOfLength(bytes));
    }
    // The number is already passed when the flaw is noted, hence the step back by 2. A failed read
    // gives 0 and notes nothing.
    void Padding() {
        if (Number(2) != 0)
            flaws_.Note(at_ - 2, "padding");
    }
    // A size of two bytes and the data it counts, which the names hold as UTF-16.
    void Sized(bool text) {
        const std::uint32_t size = Number(2);
        if (text && size % 2 != 0)
            flaws_.Note(at_ - 2, "name size");
        // The data is skipped unread, so this may land past the output; Failed compares the offset
        // for that case.
        at_ += size;
    }
    // A size of four bytes and the data it counts.
    void Sized32() { at_ += Number(4); }
    bool Failed() const { return failed_ || at_ > output_.Size(); }
    std::int64_t Offset() const { return at_; }

private:
    TFinishedOutput& output_;
    std::int64_t at_;
    TFlawSpread& flaws_;
    bool failed_ = false;
};

// The first name has no padding before it because the fixed part already ends with that padding.
// Version 0x00020001 adds one padded, sized field, and 0x00020002 adds further fields behind that
// one; other versions stop after four names.
void WalkNames(THeaderWalk& walk, std::uint32_t version) {
    walk.Sized(true);
    for (int name = 0; name < 3; ++name) {
        walk.Padding();
        walk.Sized(true);
    }
    if (version != Version21 && version != Version22)
        return;
    walk.Padding();
    walk.Sized(false);
    if (version != Version22)
        return;
    walk.Number(4);
    walk.Number(4);
    walk.Padding();
    walk.Sized(false);
    walk.Number(4);
    walk.Sized32();
}

} // namespace

TFormatEnd TEotReader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::vector<std::uint8_t> fixed = BytesAt(output, 0, FixedSize);
    // The magic is tested before the length, so a short output that holds it counts as a broken
    // file of this format, not as another format.
    if (!HoldsMagic(Eot1Magic, fixed) && !HoldsMagic(Eot21Magic, fixed) &&
        !HoldsMagic(Eot22Magic, fixed))
        return TFormatEnd::Other();
    if (fixed.size() != FixedSize)
        return TFormatEnd::Broken("header", bkOnePlace);
    const auto fields = std::span(fixed);
    // Held in 64 bits, so that adding the font size to an offset below cannot overflow.
    const std::int64_t size = LittleEndian32(fields);
    const std::int64_t fontSize = LittleEndian32(fields.subspan(4));
    const std::uint32_t version = LittleEndian32(fields.subspan(8));
    const std::uint32_t flags = LittleEndian32(fields.subspan(12));
    // A size below the output's is accepted, as other bytes may follow the file.
    if (size > output.Size())
        return TFormatEnd::Broken("file size", bkOnePlace);
    TFlawSpread flaws;
    const auto reserved = fields.subspan(ReservedAt, ReservedSize);
    for (std::size_t i = 0; i < reserved.size(); ++i)
        if (reserved[i] != 0)
            flaws.Note(static_cast<std::int64_t>(ReservedAt + i), "reserved field");
    THeaderWalk walk(output, FixedSize, flaws);
    WalkNames(walk, version);
    if (walk.Failed() || walk.Offset() + fontSize > size)
        return TFormatEnd::Broken("font data size", bkOnePlace);
    if ((flags & (Compressed | Obfuscated)) == 0) {
        TOutputStretch font(output, walk.Offset(), fontSize);
        const TFormatEnd inside = TSfntReader().Read(font, read);
        if (inside.Verdict == fvBroken)
            return inside;
        if (inside.Verdict == fvOther)
            return TFormatEnd::Broken("font data", bkOnePlace);
    }
    // With a file size of 1000 and font data at 200, a font size of 800 settles the end; 700
    // leaves it at 1000 but unsettled.
    return flaws.Judge(
        TFormatEnd::Ends(size, walk.Offset() + fontSize == size ? ecSettled : ecUnsettled));
}

} // namespace cofferly
