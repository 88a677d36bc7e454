#pragma once

#include "Descriptor.h"

#include <stdexcept>
#include <string>
#include <sys/types.h>

namespace cofferly {

// The Trash cannot take a file; what() says why, naming the folder and the system's reason.
class ETrashUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A trash folder, opened, with its two folders: files/ holds what was put in the Trash, info/
// a .trashinfo file of the same name for each.
struct TTrashFolder {
    std::string Path;
    TFd Files;
    TFd Info;
};

// The trash folder for a file on device that lies in folder (an absolute path without symbolic
// links), made where it is missing, as the freedesktop.org desktops agree to find it:
// - the home trash, $XDG_DATA_HOME/Trash (~/.local/share/Trash by default), for a file on the
//   same device as it;
// - for a file on another volume, $top/.Trash/$uid in the volume's top folder where .Trash is a
//   folder, not a symbolic link, with the sticky bit set (an administrator's shared trash);
//   otherwise $top/.Trash-$uid.
// Folders it makes are the user's alone (0700); a folder of another user is never taken.
// Throws ETrashUnavailable where none can be had.
TTrashFolder OpenTrashFolder(const std::string& folder, dev_t device);

} // namespace cofferly
