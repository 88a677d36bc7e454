/*
 * Chooses a stream reader by matching a stream's first bytes against the registered formats.
 */
#include "StreamReader.h"

#include "checks/FormatRegistry.h"

namespace cofferly {

std::unique_ptr<TStreamReader> StreamReaderFor(std::span<const std::uint8_t> head) {
    const TFormatKind* kind = FormatKindByContent(head);
    if (kind == nullptr || kind->StreamReader == nullptr)
        return nullptr;
    std::unique_ptr<TStreamReader> reader = kind->StreamReader();
    // Matching magic bytes do not settle it: the reader made for the kind may still turn the head
    // down.
    return reader != nullptr && reader->Follows(head) ? std::move(reader) : nullptr;
}

std::string_view GarbledStreamHead(std::span<const std::uint8_t> head) {
    // The first kind that matches is returned, so the order of the registry decides between
    // several.
    for (const TFormatKind& kind : FormatKinds())
        if (kind.StreamReader != nullptr && MagicGarbled(kind.Magic, head))
            return kind.Kind;
    return {};
}

} // namespace cofferly
