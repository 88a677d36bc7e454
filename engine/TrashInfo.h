#pragma once

#include <ctime>
#include <string>

namespace cofferly {

// The text of a .trashinfo file, which tells a file manager where a file in the Trash came from
// and when it was put there, in the form the freedesktop.org desktops share:
//   [Trash Info]
//   Path=/home/ann/data%20files/report.pdf
//   DeletionDate=2026-12-18T09:05:15
// The path is absolute and escaped as in URLs; the date is local time.
std::string TrashInfoText(const std::string& originalPath, const std::tm& deletedAt);

// path with every byte but ASCII letters, digits, "-._~" and "/" written as %XX.
std::string PercentEncodedPath(const std::string& path);

} // namespace cofferly
