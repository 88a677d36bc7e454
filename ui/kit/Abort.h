#pragma once

#include <exception>

namespace cofferly {

// A silent exception: it ends a handler as any exception does, but the application's error box
// shows nothing, because the user has been told already (a question answered No).
class EAbort final : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace cofferly
