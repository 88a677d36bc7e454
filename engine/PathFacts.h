#pragma once

#include "FileLayer.h"

#include <string>

namespace cofferly {

// What stands under a path, links followed: whether it is a folder, and which file it is.
struct TPathFacts {
    bool Directory = false;
    bool RegularFile = false;
    TFileIdentity Identity;
};

// Throws EInOutError when nothing stands under path or it cannot be looked at.
TPathFacts LookAtPath(const std::string& path);

// True when anything stands under path, a link that leads nowhere too.
bool SomethingAt(const std::string& path);

} // namespace cofferly
