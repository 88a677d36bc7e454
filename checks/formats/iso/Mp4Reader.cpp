#include "Mp4Reader.h"

#include "IsoMovie.h"

#include <algorithm>
#include <array>
#include <vector>

namespace cofferly {
namespace {

using namespace std::string_view_literals;

// The file type box, whose type is the kind's magic, or one QuickTime may start with.
constexpr std::array FirstTypes{Mp4Magic[0].Bytes, "moov"sv, "mdat"sv,
                                "wide"sv,          "free"sv, "skip"sv};

bool StartsIsoFile(const TIsoBox& box) {
    return std::any_of(FirstTypes.begin(), FirstTypes.end(),
                       [&](std::string_view type) { return box.Is(type); });
}

// The top-level boxes up to where their chain stops.
struct TTopLevel {
    // Movie boxes and movie fragment boxes.
    std::vector<TIsoBox> Movies;
    std::vector<TMediaData> MediaData;
    bool HasMeta = false;
    TFormatEnd End;
};

TTopLevel WalkTopLevel(TFinishedOutput& output, const TFormatRead& read) {
    const std::int64_t size = output.Size();
    TTopLevel top;
    std::int64_t offset = 0;
    for (;;) {
        const std::optional<TIsoBox> box = IsoBoxAt(output, offset, size);
        // Fill bytes may read as a box header; no whole box of the original is made of them.
        if (!box || (offset > 0 && offset >= read.FillStart)) {
            top.End = TFormatEnd::Ends(offset);
            return top;
        }
        // Data after the file's end whose first bytes read as a header of a box too long.
        if (box->End > size && !box->ToEnd && !box->Is("mdat") && !box->Is("moov")) {
            top.End = TFormatEnd::Ends(offset);
            return top;
        }
        if (box->Is("mdat"))
            top.MediaData.push_back({box->PayloadStart, box->End});
        if (box->Is("moov") || box->Is("moof"))
            top.Movies.push_back(*box);
        top.HasMeta |= box->Is("meta");
        // A box to the end, or media data cut short by a file truncated before it was locked.
        if (box->ToEnd || box->End > size) {
            top.End = TFormatEnd::Ends(size, ecUnsettled);
            return top;
        }
        offset = box->End;
        if (offset == size) {
            top.End = TFormatEnd::Ends(offset);
            return top;
        }
    }
}

} // namespace

TFormatEnd TMp4Reader::Read(TFinishedOutput& output, const TFormatRead& read) const {
    const std::optional<TIsoBox> first = IsoBoxAt(output, 0, output.Size());
    if (!first || !StartsIsoFile(*first))
        return TFormatEnd::Other();
    const TTopLevel top = WalkTopLevel(output, read);
    if (std::none_of(top.Movies.begin(), top.Movies.end(),
                     [](const TIsoBox& box) { return box.Is("moov"); }) &&
        !top.HasMeta)
        return TFormatEnd::Broken("no movie box", bkOnePlace);
    for (const TIsoBox& movie : top.Movies) {
        if (movie.End > output.Size())
            return TFormatEnd::Broken("movie box size", bkOnePlace);
        if (!MovieHolds(output, movie, top.MediaData))
            return TFormatEnd::Broken("movie box contents", bkOnePlace);
    }
    return top.End;
}

} // namespace cofferly
