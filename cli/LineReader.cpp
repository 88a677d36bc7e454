/*
 * Gathers one line from a descriptor chunk by chunk, with the length limit tested after each chunk
 * so that endless input cannot grow the string.
 */
#include "LineReader.h"

#include "StopAwareIo.h"

#include <string_view>

namespace cofferly {
namespace {

constexpr std::size_t ChunkSize = 4096;

std::string WithoutLineEnd(std::string line) {
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace

std::string ReadLine(int fd) {
    TStopAwareIo io;
    std::string line;
    char chunk[ChunkSize];
    for (;;) {
        const std::size_t n = io.Read(fd, chunk, sizeof chunk);
        if (n == 0)
            break;
        const std::string_view text(chunk, n);
        const std::size_t lineEnd = text.find('\n');
        // Without a line end in the chunk, lineEnd is npos and substr gives the whole chunk.
        line.append(text.substr(0, lineEnd));
        // One byte more than the limit may still be the "\r" of a line end.
        if (line.size() > MaxLineLength + 1)
            throw ELineTooLong();
        if (lineEnd != std::string_view::npos)
            break;
    }
    line = WithoutLineEnd(std::move(line));
    // 65537 bytes pass the test in the loop, but fit only if the last was the "\r" just removed.
    if (line.size() > MaxLineLength)
        throw ELineTooLong();
    return line;
}

} // namespace cofferly
