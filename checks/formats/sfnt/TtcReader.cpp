/*
 * Checks a font collection by gathering the tables of its fonts into one list and judging that
 * list once. The header gives the font count and the directory offsets, each directory adds its
 * records, and a version 2.0 signature can push the end further out. Nothing may start inside the
 * header, and the first broken part ends the read.
 */
#include "TtcReader.h"

#include "SfntTables.h"
#include "checks/ByteOrder.h"
#include "checks/OutputBytes.h"

namespace cofferly {
namespace {

constexpr std::size_t HeaderSize = 12;
constexpr std::uint32_t Version1 = 0x00010000;
constexpr std::uint32_t Version2 = 0x00020000;
// More fonts than any collection holds (the largest hold a few dozen), which bounds the work.
constexpr std::uint32_t MaxFonts = 1024;
// Version 2.0's signature fields behind the offsets: its tag, length and offset.
constexpr std::size_t SignatureFieldsSize = 12;
constexpr std::uint32_t DsigTag = 0x44534947; // "DSIG"

} // namespace

TFormatEnd TTtcReader::Read(TFinishedOutput& output, const TFormatRead&) const {
    const std::vector<std::uint8_t> head = BytesAt(output, 0, HeaderSize);
    // The magic is tested before the header's length, so a short output of another format is
    // answered as other and not as broken.
    if (!HoldsMagic(TtcMagic, head))
        return TFormatEnd::Other();
    if (head.size() != HeaderSize)
        return TFormatEnd::Broken("collection header", bkOnePlace);
    const std::uint32_t version = BigEndian32(std::span(head).subspan(4));
    const std::uint32_t count = BigEndian32(std::span(head).subspan(8));
    if (version != Version1 && version != Version2)
        return TFormatEnd::Broken("collection version", bkOnePlace);
    if (count == 0 || count > MaxFonts)
        return TFormatEnd::Broken("font count", bkOnePlace);
    const std::size_t extra = version == Version2 ? SignatureFieldsSize : 0;
    const std::vector<std::uint8_t> fields = BytesAt(output, HeaderSize, count * 4 + extra);
    if (fields.size() != count * 4 + extra)
        return TFormatEnd::Broken("font offsets", bkOnePlace);
    // Three fonts in version 2.0 give 12 + 3 * 4 + 12 = 36, the lowest offset for a directory, a
    // table or the signature.
    const auto headerEnd = static_cast<std::int64_t>(HeaderSize + fields.size());
    std::vector<TSfntTable> tables;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int64_t at = BigEndian32(std::span(fields).subspan(i * 4));
        if (at < headerEnd)
            return TFormatEnd::Broken("font offsets", bkOnePlace);
        // The bound passed is the header's end, not the directory's, because a shared table may
        // lie before the directory of a font that uses it.
        if (const auto broken = ReadTableDirectory(output, at, headerEnd, tables))
            return *broken;
    }
    // Stays 0 without a signature, and then the end comes from the tables alone.
    std::int64_t signatureEnd = 0;
    if (extra != 0) {
        const auto signature = std::span(fields).subspan(count * 4);
        const std::uint32_t tag = BigEndian32(signature);
        const std::int64_t length = BigEndian32(signature.subspan(4));
        const std::int64_t offset = BigEndian32(signature.subspan(8));
        if (tag == DsigTag) {
            if (offset < headerEnd || offset + length > output.Size())
                return TFormatEnd::Broken("signature offset or length", bkOnePlace);
            // The signature sets a least end: JudgeTables returns it when it lies behind the last
            // table, and otherwise ends at the tables and their padding.
            signatureEnd = offset + length;
        } else if (tag != 0) {
            return TFormatEnd::Broken("signature tag", bkOnePlace);
        }
    }
    return JudgeTables(output, std::move(tables), signatureEnd);
}

} // namespace cofferly
