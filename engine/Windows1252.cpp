#include "Windows1252.h"

namespace cofferly {

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8)
{
    return std::string(utf8);
}

} // namespace cofferly
