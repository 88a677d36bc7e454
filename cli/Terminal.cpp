#include "Terminal.h"

#include "LineReader.h"
#include "StopSignal.h"
#include "UsageError.h"

#include <system_error>

namespace cofferly {

std::string TQuietTerminal::Ask(std::string_view prompt) {
    Write(prompt);
    std::string line;
    try {
        line = ReadTyped();
    } catch (const std::system_error& e) {
        throw EUsageError("cannot read the lock string from the terminal: " + e.code().message());
    } catch (const ELineTooLong&) {
        throw EUsageError("the lock string typed is too long");
    } catch (const EStopped&) {
        // Leaves the shell's next prompt on a line of its own; ^C itself was not echoed.
        Write("\n");
        throw;
    }
    // The Enter key was not echoed either.
    Write("\n");
    return line;
}

} // namespace cofferly
