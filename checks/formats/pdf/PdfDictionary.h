#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace cofferly {

// A PDF dictionary read from text as a run of tokens: names, numbers and keywords, strings,
// brackets. Nested dictionaries and arrays stay tokens of their key's value.
class TPdfDictionary {
public:
    // The dictionary that text holds at at ("<<" after white space), or nothing when it does not
    // close within text.
    static std::optional<TPdfDictionary> Read(std::string_view text, std::size_t at);

    // Where the dictionary ends in the text, behind its ">>".
    std::size_t End() const { return end_; }
    // The tokens of the value of a key ("/Length"), or none when the key is not there.
    std::span<const std::string_view> Value(std::string_view key) const;
    // The value of a key when it is a direct number ("/Length 120", not "/Length 9 0 R").
    std::optional<std::int64_t> Number(std::string_view key) const;

private:
    std::vector<std::string_view> tokens_;
    std::size_t end_ = 0;
};

} // namespace cofferly
