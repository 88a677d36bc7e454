#pragma once

#include <string>

namespace cofferly {

// The kinds of file that unlocking gives back exactly and checks for a wrong lock string, with
// how sure each check is, as --version --verbose lists them.
std::string FormatListText();

} // namespace cofferly
