#include "platform/rtl/components/extended_float.h"

#include <cmath>
#include <limits>

namespace rtl {
namespace {

constexpr int kExponentBias = 16383;
constexpr int kFractionBits = 63;  // below the explicit integer bit
constexpr std::uint16_t kExponentAllOnes = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

}  // namespace

long double DecodeExtended(std::span<const std::uint8_t, 10> bytes)
{
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = significand << 8 | bytes[static_cast<std::size_t>(i)];
    const auto sign_and_exponent = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
    const bool negative = (sign_and_exponent & 0x8000) != 0;
    const int exponent = sign_and_exponent & kExponentAllOnes;

    long double magnitude;
    if (exponent == kExponentAllOnes) {
        // Infinity only with the integer bit set and no fraction; every other pattern up here
        // (NaNs, and the pseudo-infinity the hardware no longer accepts) reads as NaN.
        magnitude = significand == kIntegerBit ? std::numeric_limits<long double>::infinity()
                                               : std::numeric_limits<long double>::quiet_NaN();
    } else {
        // Denormals use the smallest normal exponent. A significand without its integer bit
        // (a denormal, or an unnormal a writer never produces) still has a plain value, so it
        // is taken at face value.
        const int scale = (exponent == 0 ? 1 : exponent) - kExponentBias - kFractionBits;
        magnitude = std::ldexp(static_cast<long double>(significand), scale);
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace rtl
