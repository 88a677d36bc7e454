#pragma once

#include "checks/FormatRegistry.h"

#include <span>
#include <string_view>

namespace cofferly {

// The ZIP archive's name in the registry.
inline constexpr std::string_view ZipKind = "ZIP";

// The names of kinds of files that are ZIP archives by their format: .docx, .odt, .epub, .jar and
// the like, each with what such a file is called in messages.
std::span<const TFamilyName> ZipFamily();

} // namespace cofferly
