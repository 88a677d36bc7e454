#include "StreamReader.h"

#include "checks/formats/bzip2/Bzip2StreamReader.h"
#include "checks/formats/gzip/GzipStreamReader.h"
#include "checks/formats/xz/XzStreamReader.h"
#include "checks/formats/zstd/ZstdStreamReader.h"

#include <algorithm>
#include <string_view>

namespace cofferly {
namespace {

using namespace std::string_view_literals;

bool StartsWith(std::span<const std::uint8_t> head, std::string_view magic) {
    return head.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), head.begin(),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

struct TJudgedMagic {
    std::string_view Kind;
    std::string_view Magic;
};

constexpr TJudgedMagic JudgedMagics[] = {
    {"xz", "\xFD"
           "7zXZ\0"sv},
    {"zstd", "\x28\xB5\x2F\xFD"sv},
};

} // namespace

std::string_view GarbledStreamHead(std::span<const std::uint8_t> head) {
    for (const TJudgedMagic& judged : JudgedMagics) {
        if (head.size() < judged.Magic.size())
            continue;
        std::size_t same = 0;
        for (std::size_t i = 0; i < judged.Magic.size(); ++i)
            same += static_cast<std::uint8_t>(judged.Magic[i]) == head[i];
        if (same < judged.Magic.size() && same + 2 >= judged.Magic.size() && same >= 3)
            return judged.Kind;
    }
    return {};
}

std::unique_ptr<TStreamReader> StreamReaderFor(std::span<const std::uint8_t> head) {
    if (StartsWith(head, "\x1F\x8B"sv))
        return std::make_unique<TGzipStreamReader>();
    if (StartsWith(head, "\xFD"
                         "7zXZ\0"sv))
        return MakeXzStreamReader();
    if (StartsWith(head, "\x28\xB5\x2F\xFD"sv) || (head.size() >= 4 && (head[0] & 0xF0) == 0x50 &&
                                                   StartsWith(head.subspan(1), "\x2A\x4D\x18"sv)))
        return MakeZstdStreamReader();
    if (StartsWith(head, "BZh"sv) && head.size() > 3 && head[3] >= '1' && head[3] <= '9')
        return MakeBzip2StreamReader();
    return nullptr;
}

} // namespace cofferly
