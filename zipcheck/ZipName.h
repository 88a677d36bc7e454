#pragma once

#include <string_view>

namespace cofferly {

// True for a path whose last four characters are ".zip" in any ASCII letter case.
bool IsZipName(std::string_view path);

} // namespace cofferly
