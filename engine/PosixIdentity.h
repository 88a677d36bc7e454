#pragma once

#include "FileLayer.h"

#include <sys/stat.h>

namespace cofferly {

// What TFileIdentity tells of the file that st describes.
TFileIdentity IdentityOf(const struct stat& st);

} // namespace cofferly
