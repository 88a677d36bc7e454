#pragma once

namespace cofferly {

const char* UsageText();
const char* VersionText();

} // namespace cofferly
