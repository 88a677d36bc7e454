#pragma once

#include "TrashFolder.h"

#include <string>

namespace cofferly {

// A file given a second name in the user's Trash while it still stands under its own, so that
// whatever then replaces it under its own name does so in one step and the old file lives on in
// the Trash. Unless kept, the entry goes again with this object and the Trash is as it was.
class TTrashEntry {
public:
    // Puts the file that stands under name in folder (open as folderFd, its path folderPath) in
    // the Trash: writes the .trashinfo first, under a name made unique by a counter ("name",
    // "name.2", …), then links the file into files/ under the same name, and makes both durable.
    // Throws ETrashUnavailable, leaving the Trash as it was.
    TTrashEntry(int folderFd, const std::string& folderPath, const std::string& name);
    TTrashEntry(const TTrashEntry&) = delete;
    TTrashEntry& operator=(const TTrashEntry&) = delete;
    ~TTrashEntry();

    // The file is gone from its own name: the entry stays.
    void Keep() noexcept { kept_ = true; }

private:
    void Reserve(int folderFd, const std::string& name, const std::string& infoText);
    bool TryName(int folderFd, const std::string& name, const std::string& infoText);
    void Remove() noexcept;

    TTrashFolder trash_;
    std::string entry_;
    bool kept_ = false;
};

} // namespace cofferly
