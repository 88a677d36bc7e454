#pragma once

#include <string_view>

namespace cofferly {

// Writes all of text to fd, going on after a signal interrupts the write. Gives up without a
// word when the descriptor fails: this is for what is shown to a person (a prompt, a progress
// line), which a closed terminal no longer needs.
void WriteText(int fd, std::string_view text);

} // namespace cofferly
