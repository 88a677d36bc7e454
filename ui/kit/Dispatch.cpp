/*
 * Runs one handler and keeps its exceptions here; the EAbort clause stands first, so an abort
 * never reaches ShowException.
 */
#include "ui/kit/Dispatch.h"

#include "ui/kit/Abort.h"
#include "ui/kit/Application.h"

#include <exception>

namespace cofferly {

void Dispatch(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    try {
        handler();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        TApplication::Instance().ShowException(error);
    }
}

} // namespace cofferly
