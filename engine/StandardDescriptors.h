#pragma once

namespace cofferly {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with one
// of them closed would otherwise get it for the first file it opens, and text meant for the
// terminal (a progress line, a message) would be written into that file. Call it first thing in
// main. False when /dev/null cannot be opened; the program should then end at once.
bool OpenClosedStandardDescriptors();

} // namespace cofferly
