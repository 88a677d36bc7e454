#pragma once

#include <array>
#include <cstddef>
#include <optional>

namespace cofferly {

// Which of descriptors 0, 1 and 2 the program was started with closed. What stands there now
// only keeps a new file off them: it is no data to read or write.
class TClosedAtStart {
public:
    void Add(int fd) { closed_[static_cast<std::size_t>(fd)] = true; }
    bool Holds(int fd) const {
        return fd >= 0 && fd < static_cast<int>(closed_.size()) &&
               closed_[static_cast<std::size_t>(fd)];
    }

private:
    std::array<bool, 3> closed_{};
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. A program started with one
// of them closed would otherwise get it for the first file it opens, and text meant for the
// terminal (a progress line, a message) would be written into that file. Call it first thing in
// main. Gives the descriptors it found closed, or nothing when /dev/null cannot be opened; the
// program should then end at once.
std::optional<TClosedAtStart> OpenClosedStandardDescriptors();

} // namespace cofferly
