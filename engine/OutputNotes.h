#pragma once

#include <cstdint>
#include <string>

namespace cofferly {

// The notes a file layer gives (TNoteSink) about an output that it put in place short of what
// was asked. path is the output's; reason the system's own words, or what else stood in the way.
std::string PermissionsNote(const std::string& path, std::uint32_t permissions,
                            const std::string& reason);
std::string ModificationTimeNote(const std::string& path, const std::string& reason);
std::string TrashNote(const std::string& path, const std::string& reason);

} // namespace cofferly
