#include "Keys.h"

#include <stdexcept>

namespace cofferly {

TKeyString MakeKeyString(std::string_view lockString) {
    if (lockString.empty())
        throw std::invalid_argument("The lock string is empty");
    TKeyString key{};
    for (std::size_t i = 0; i < KeyLength; ++i)
        key[i] = static_cast<std::uint8_t>(lockString[i % lockString.size()]);
    return key;
}

TKeyBlock MakeKeyBlock(const TKeyString& keyString) {
    TKeyBlock block{};
    for (std::size_t p = 0; p < BlockSize; ++p)
        block[p] = keyString[(p + 1) % KeyLength];
    return block;
}

} // namespace cofferly
