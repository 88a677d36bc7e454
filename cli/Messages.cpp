#include "Messages.h"

#include "QuotedName.h"

#include <cstdio>
#include <cstring>

namespace cofferly {

void Complain(std::string_view text) {
    std::fprintf(stderr, "cofferly-cli: %.*s\n", static_cast<int>(text.size()), text.data());
}

std::string FailureText(const EInOutError& error, const std::string& file) {
    const std::string name = QuotedName(error.Path().empty() ? file : error.Path());
    if (error.Code() == ioOutputExists)
        return name + ": already exists; not overwritten (use --force)";
    std::string text = name + ": " + error.what();
    if (error.SystemError() != 0)
        text += std::string(" (") + std::strerror(error.SystemError()) + ")";
    return text + ".";
}

} // namespace cofferly
