/*
 * Decides by the path's ending alone, without opening the file.
 */
#include "ZipName.h"

#include "engine/Naming.h"

namespace cofferly {

bool IsZipName(std::string_view path) {
    return EndsWithIgnoringCase(path, ".zip");
}

} // namespace cofferly
