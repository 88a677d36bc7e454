#pragma once

#include <string_view>

namespace cofferly {

// What the window program does with its first argument before it opens a window.
enum class TStartOption { soNone, soHelp, soVersion };
using enum TStartOption;

// Only the first argument, and only written exactly as one of these, is an option: any other
// first argument, "./--help" included, names the file.
TStartOption StartOptionOf(std::string_view firstArgument);

const char* UsageText();
const char* VersionText();

} // namespace cofferly
