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
    if (entry.Offset < 0)
        return false;
    std::vector<std::uint8_t> bytes = BytesAt(output, entry.Offset, ObjectLook);
    const std::optional<std::size_t> header = PdfObjectHeader(PdfAsText(bytes), entry.Object);
    if (!header)
        return false;
    std::optional<TPdfDictionary> dictionary = TPdfDictionary::Read(PdfAsText(bytes), *header);
    if (!dictionary && bytes.size() == ObjectLook) {
        bytes = BytesAt(output, entry.Offset, DictionaryLook);
        dictionary = TPdfDictionary::Read(PdfAsText(bytes), *header);
    }
    if (!dictionary)
        return true;
    const std::optional<std::int64_t> data =
        PdfStreamData(PdfAsText(bytes), entry.Offset, *dictionary);
    const std::optional<std::int64_t> length = dictionary->Number("/Length");
    return !data || !length || EndsAfter(output, *data, *length);
}

} // namespace

bool PdfObjectsAgree(TFinishedOutput& output, std::span<const TPdfXrefEntry> entries) {
    std::vector<TPdfXrefEntry> sorted(entries.begin(), entries.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const TPdfXrefEntry& a, const TPdfXrefEntry& b) { return a.Offset < b.Offset; });
    bool disagreed = false;
    for (const TPdfXrefEntry& entry : sorted) {
        const bool agrees = Agrees(output, entry);
        if (agrees && disagreed)
            return false;
        disagreed = disagreed || !agrees;
    }
    return true;
}

} // namespace cofferly
