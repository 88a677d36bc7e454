#pragma once

#include <string>

namespace cofferly {

// The folder a path lies in, as it can be opened ("." for a bare name), and the name within it.
// On Windows both '\' and '/' separate folders, and a drive ("C:") belongs to the folder.
std::string FolderOf(const std::string& path);
std::string NameIn(const std::string& path);

// name inside folder, with one separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);

} // namespace cofferly
