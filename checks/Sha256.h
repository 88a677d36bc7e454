#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace cofferly {

// SHA-256 (FIPS 180-4), the digest that KeePass databases keep of their header.
using TSha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of bytes already read.
TSha256Digest Sha256Of(std::span<const std::uint8_t> bytes);

} // namespace cofferly
