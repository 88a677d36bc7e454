/*
 * Supplies the texts that main prints for the help and version options.
 */
#pragma once

#include <string>

namespace cofferly {

std::string UsageText();
const char* VersionText();

} // namespace cofferly
