#pragma once

#include <functional>

namespace cofferly {

// Every event handler of the program runs through here. What it throws is shown in the
// application's error box and goes no further: an exception must never cross Qt's event loop.
// An EAbort (Abort.h) goes no further either, and shows nothing. An empty handler does nothing.
void Dispatch(const std::function<void()>& handler);

} // namespace cofferly
