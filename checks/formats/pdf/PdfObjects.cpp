/*
 * Reads the start of the objects that cross-reference entries point at and judges whether the
 * entries fit them. ReadPdfObjectHead gets the header and the dictionary, Agrees also checks where
 * a stream's data ends, and PdfObjectsAgree runs Agrees over the entries in file order and looks
 * at the pattern of the results.
 */
#include "PdfObjects.h"

#include "PdfDictionary.h"
#include "PdfText.h"
#include "checks/OutputBytes.h"

#include <algorithm>
#include <vector>

namespace cofferly {
namespace {

constexpr std::size_t ObjectLook = 512;
constexpr std::size_t DictionaryLook = 4096;
constexpr std::size_t EndLook = 32;

// Whether "endstream" follows a stream's data of length bytes from data on.
bool EndsAfter(TFinishedOutput& output, std::int64_t data, std::int64_t length) {
    const std::vector<std::uint8_t> bytes = BytesAt(output, data + length, EndLook);
    const std::string_view text = PdfAsText(bytes);
    return text.substr(SkipPdfSpace(text, 0)).starts_with("endstream");
}

// Whether the object entry points at starts as the entry says, with its stream's length agreeing.
bool Agrees(TFinishedOutput& output, const TPdfXrefEntry& entry) {
    const TPdfObjectHead head = ReadPdfObjectHead(output, entry);
    if (!head.Found)
        return false;
    if (!head.Dictionary)
        return true;
    const std::optional<std::int64_t> data =
        PdfStreamData(PdfAsText(head.Bytes), entry.Offset, *head.Dictionary);
    const std::optional<std::int64_t> length = head.Dictionary->Number("/Length");
    // The end is looked at only when both the data's offset and a direct length are known;
    // "/Length 9 0 R" is not followed and passes.
    return !data || !length || EndsAfter(output, *data, *length);
}

} // namespace

TPdfObjectHead ReadPdfObjectHead(TFinishedOutput& output, const TPdfXrefEntry& entry) {
    TPdfObjectHead head;
    if (entry.Offset < 0)
        return head;
    head.Bytes = BytesAt(output, entry.Offset, ObjectLook);
    const std::optional<std::size_t> header = PdfObjectHeader(PdfAsText(head.Bytes), entry.Object);
    if (!header)
        return head;
    head.Found = true;
    head.Dictionary = TPdfDictionary::Read(PdfAsText(head.Bytes), *header);
    // Only a full first read can have cut the dictionary short. Replacing Bytes leaves no token
    // dangling, since Dictionary is empty here, and header still fits because the offset is the
    // same.
    if (!head.Dictionary && head.Bytes.size() == ObjectLook) {
        head.Bytes = BytesAt(output, entry.Offset, DictionaryLook);
        head.Dictionary = TPdfDictionary::Read(PdfAsText(head.Bytes), *header);
    }
    return head;
}

bool PdfObjectsAgree(TFinishedOutput& output, std::span<const TPdfXrefEntry> entries) {
    std::vector<TPdfXrefEntry> sorted(entries.begin(), entries.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const TPdfXrefEntry& a, const TPdfXrefEntry& b) { return a.Offset < b.Offset; });
    bool disagreed = false;
    for (const TPdfXrefEntry& entry : sorted) {
        const bool agrees = Agrees(output, entry);
        // Results of yes, yes, no, no pass, while yes, no, yes fails. An entry with offset -1
        // sorts to the front, so one that agrees after it is enough to fail.
        if (agrees && disagreed)
            return false;
        disagreed = disagreed || !agrees;
    }
    return true;
}

} // namespace cofferly
