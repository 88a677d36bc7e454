/*
 * Words the notes for an output put in place without the original's permissions or time, or
 * without its predecessor reaching the Trash.
 */
#include "OutputNotes.h"

#include <cstdio>

namespace cofferly {

std::string PermissionsNote(const std::string& path, std::uint32_t permissions,
                            const std::string& reason) {
    // Room for seven octal digits and the terminator; %04o pads, so octal 644 reads 0644.
    char octal[8];
    std::snprintf(octal, sizeof octal, "%04o", static_cast<unsigned>(permissions));
    return path + ": could not give it the original's permissions " + octal + " (" + reason + ")";
}

std::string ModificationTimeNote(const std::string& path, const std::string& reason) {
    return path + ": could not give it the original's modification time (" + reason + ")";
}

std::string TrashNote(const std::string& path, const std::string& reason) {
    return path + ": could not move the old file to the Trash (" + reason + "); replaced it";
}

} // namespace cofferly
