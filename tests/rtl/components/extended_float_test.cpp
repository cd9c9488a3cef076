/*
 * Checks rtl::DecodeExtended against hand-built 10-byte x86 extended values: normal and denormal
 * numbers, signed zeros, infinities and the NaN encodings. Where long double has that same format,
 * it also checks a round trip of the machine's own bytes. Extended spells out the significand and
 * the sign-and-exponent word, so each expected value can be checked by hand.
 */
#include "platform/rtl/components/extended_float.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Bytes = std::array<std::uint8_t, 10>;

// Significand (with its explicit integer bit) and sign-and-exponent, laid out little-endian.
Bytes Extended(std::uint64_t significand, std::uint16_t sign_and_exponent)
{
    // For 64.0 this gives seven zero bytes, then 0x80, then 0x05 and 0x40.
    Bytes bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
    bytes[8] = static_cast<std::uint8_t>(sign_and_exponent);
    bytes[9] = static_cast<std::uint8_t>(sign_and_exponent >> 8);
    return bytes;
}

long double Decode(const Bytes& bytes)
{
    return rtl::DecodeExtended(std::span<const std::uint8_t, 10>(bytes));
}

TEST(DecodeExtended, FiniteValues)
{
    struct Case {
        const char* what;
        Bytes bytes;
        long double expected;
    };
    // A value is the significand times 2 to the power (exponent minus 16383 minus 63). For 160,
    // 0xA000000000000000 is 1.25 times 2^63 and 0x4006 is 16390, so the value is 1.25 times 2^7.
    // With exponent 0 the power is fixed at 1 minus 16383 minus 63, so significand 1 gives
    // 2^-16445 and 0x400 gives 2^-16435.
    const Case cases[] = {
        {"64", Extended(0x8000000000000000, 0x4005), 64.0L},
        {"160", Extended(0xA000000000000000, 0x4006), 160.0L},
        {"47", Extended(0xBC00000000000000, 0x4004), 47.0L},
        {"96", Extended(0xC000000000000000, 0x4005), 96.0L},
        {"200", Extended(0xC800000000000000, 0x4006), 200.0L},
        {"32", Extended(0x8000000000000000, 0x4004), 32.0L},
        {"1", Extended(0x8000000000000000, 0x3FFF), 1.0L},
        {"-1.5", Extended(0xC000000000000000, 0xBFFF), -1.5L},
        {"0.375", Extended(0xC000000000000000, 0x3FFD), 0.375L},
        {"all significand bits", Extended(0xFFFFFFFFFFFFFFFF, 0x403E), 18446744073709551615.0L},
        {"smallest normal", Extended(0x8000000000000000, 0x0001), std::ldexp(1.0L, -16382)},
        {"largest finite", Extended(0xFFFFFFFFFFFFFFFF, 0x7FFE),
         std::ldexp(0xFFFFFFFFFFFFFFFF * 1.0L, 16320)},
        {"smallest denormal", Extended(1, 0x0000), std::ldexp(1.0L, -16445)},
        {"largest denormal", Extended(0x7FFFFFFFFFFFFFFF, 0x0000),
         std::ldexp(0x7FFFFFFFFFFFFFFF * 1.0L, -16445)},
        {"negative denormal", Extended(0x0000000000000400, 0x8000), -std::ldexp(1.0L, -16435)},
        {"pseudo-denormal reads as its plain value", Extended(0x8000000000000000, 0x0000),
         std::ldexp(1.0L, -16382)},
        {"unnormal reads as its plain value", Extended(0x4000000000000000, 0x4000), 1.0L},
    };
    // The last two rows follow the same formula. 2^63 at exponent 0 equals the smallest normal,
    // and 2^62 at 0x4000 gives 2^62 times 2^-62, which is 1.
    for (const auto& c : cases)
        EXPECT_EQ(Decode(c.bytes), c.expected) << c.what;
}

TEST(DecodeExtended, SignedZeros)
{
    // Negative zero compares equal to 0.0L, so only signbit tells the two results apart.
    const long double zero = Decode(Extended(0, 0x0000));
    const long double negative_zero = Decode(Extended(0, 0x8000));
    EXPECT_EQ(zero, 0.0L);
    EXPECT_FALSE(std::signbit(zero));
    EXPECT_EQ(negative_zero, 0.0L);
    EXPECT_TRUE(std::signbit(negative_zero));
}

TEST(DecodeExtended, InfinitiesAndNaNs)
{
    EXPECT_EQ(Decode(Extended(0x8000000000000000, 0x7FFF)), std::numeric_limits<long double>::infinity());
    EXPECT_EQ(Decode(Extended(0x8000000000000000, 0xFFFF)), -std::numeric_limits<long double>::infinity());
    // NaN never compares equal, even to itself, so these are checked with isnan. The two 0x7FFF
    // patterns without the integer bit are expected to read as NaN too.
    const Bytes nans[] = {
        Extended(0xC000000000000000, 0x7FFF),  // quiet
        Extended(0x8000000000000001, 0x7FFF),  // signalling
        Extended(0xC000000000000000, 0xFFFF),  // negative
        Extended(0x0000000000000000, 0x7FFF),  // pseudo-infinity: no integer bit
        Extended(0x4000000000000000, 0x7FFF),  // pseudo-NaN
    };
    for (const auto& bytes : nans)
        EXPECT_TRUE(std::isnan(Decode(bytes)));
}

// Where long double is the x86 extended format itself, decoding its own bytes must give
// the value back, for a spread of magnitudes.
TEST(DecodeExtended, AgreesWithTheMachineFormatWhereItIsTheSame)
{
    // 64 significand digits and a maximum exponent of 16384 identify the 80-bit extended format;
    // elsewhere the test reports itself skipped.
    if constexpr (std::numeric_limits<long double>::digits != 64 ||
                  std::numeric_limits<long double>::max_exponent != 16384) {
        GTEST_SKIP() << "long double is not the x86 extended format here";
    } else {
        // 1e4000L lies beyond double's range and -1e-4940L below the smallest normal long double,
        // so these exercise the wide exponent and the denormal path.
        const long double values[] = {0.1L,
                                      -2.0L / 3.0L,
                                      1e-300L,
                                      6.02214076e23L,
                                      1e4000L,
                                      -1e-4940L,
                                      std::numeric_limits<long double>::denorm_min(),
                                      std::numeric_limits<long double>::min(),
                                      std::numeric_limits<long double>::max()};
        for (long double value : values) {
            Bytes bytes{};
            // Only the first 10 bytes of the value's storage are copied, leaving out any padding
            // long double carries after them.
            std::memcpy(bytes.data(), &value, bytes.size());
            EXPECT_EQ(Decode(bytes), value) << static_cast<double>(value);
        }
    }
}

}  // namespace
