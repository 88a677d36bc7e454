/*
 * Takes the first argument out of a single command line string by cutting two pieces in turn with
 * a shared position. The first piece is the program's path, the second the answer.
 */
#include "ui/kit/CommandLine.h"

namespace cofferly {

namespace {

bool IsSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

// Cuts the piece that begins at or after position, and moves position past it.
std::string NextPiece(std::string_view line, std::size_t& position) {
    for (;;) {
        while (position < line.size() && IsSeparator(line[position])) {
            ++position;
        }
        if (line.substr(position, 2) != "\"\"") {
            break;
        }
        position += 2;
    }
    std::string piece;
    // Quotes may open and close inside a piece: a" "b becomes a b. An unclosed quote runs to the
    // end of the line.
    bool quoted = false;
    for (; position < line.size(); ++position) {
        const char c = line[position];
        if (c == '"') {
            quoted = !quoted;
        } else if (IsSeparator(c) && !quoted) {
            break;
        } else {
            piece += c;
        }
    }
    return piece;
}

} // namespace

std::string FirstArgumentOf(std::string_view commandLine) {
    const std::string_view line = commandLine.substr(0, commandLine.find('\0'));
    std::size_t position = 0;
    // This call also moves position past the path: "/opt/my app" notes.txt leaves notes.txt for
    // the next call.
    if (NextPiece(line, position).empty()) {
        return {};
    }
    return NextPiece(line, position);
}

} // namespace cofferly
