#pragma once

#include <string>
#include <string_view>

namespace cofferly::test {

// A pseudo-terminal for a child to use as its terminal. The test keeps the terminal side open
// too, so its settings can be read while and after the child runs.
class TPty {
public:
    TPty();
    TPty(const TPty&) = delete;
    TPty& operator=(const TPty&) = delete;
    ~TPty();

    bool Ok() const { return slave_ >= 0; }
    const std::string& TerminalPath() const { return path_; }

    // Types text as if on the keyboard.
    void Type(std::string_view text);
    // Reads what the child shows until needle appears after the last needle found; false when
    // it does not come within a generous bound.
    bool WaitFor(std::string_view needle);
    // Everything the child has shown so far.
    std::string Transcript();
    bool EchoOn() const;

private:
    bool ReadSome(int timeoutMs);

    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    std::string transcript_;
    std::size_t searchFrom_ = 0;
};

} // namespace cofferly::test
