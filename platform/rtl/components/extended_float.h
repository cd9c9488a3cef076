#pragma once
// The 10-byte x86 extended-precision format (sign, 15-bit exponent, 64-bit significand with
// an explicit integer bit), little-endian, decoded by arithmetic so that it works wherever
// long double has another layout.

#include <cstdint>
#include <span>

namespace rtl {

long double DecodeExtended(std::span<const std::uint8_t, 10> bytes);

}  // namespace rtl
