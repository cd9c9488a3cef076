/*
 * Checks ParseInteger, which reads a whole string as a 32-bit integer or returns nothing, and
 * IntegerText, which writes plain decimal that ParseInteger reads back. Decimal must fit the int32
 * range. Hexadecimal takes a "0x", "0X", "$", "x" or "X" prefix after an optional sign and wraps
 * as 32-bit two's complement. No blanks, other digits or trailing text are accepted.
 */
#include "platform/rtl/settings/integer_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

using rtl::ini::IntegerText;
using rtl::ini::ParseInteger;

// The int32 limits mark both where decimal overflows and where hexadecimal wraps.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

TEST(ParseInteger, ReadsDecimalAndHexadecimalOrNothing)
{
    const struct {
        std::u16string text;
        std::optional<std::int32_t> value;
    } cases[] = {
        // hexadecimal prefixes in either case
        {u"0x1F", 31},
        {u"0X1F", 31},
        {u"$1f", 31},
        {u"x1F", 31},
        {u"X1f", 31},
        {u"$aBcD", 0xABCD},
        {u"-$10", -16},
        {u"-0x10", -16},
        {u"+$10", 16},
        {u"-x10", -16},
        // two's complement over eight significant digits
        {u"$FFFFFFFF", -1},
        {u"$80000000", kMin},
        {u"$7FFFFFFF", kMax},
        {u"-$80000000", kMin},
        {u"-$FFFFFFFF", 1},
        {u"$0000000010", 16},
        {u"0x00000000FFFFFFFF", -1},
        {u"$0", 0},
        {u"$1FFFFFFFF", std::nullopt},
        {u"$100000000", std::nullopt},
        // decimal
        {u"+7", 7},
        {u"007", 7},
        {u"0", 0},
        {u"-0", 0},
        {u"+0", 0},
        {u"-7", -7},
        {u"2147483647", kMax},
        {u"2147483648", std::nullopt},
        {u"-2147483648", kMin},
        {u"-2147483649", std::nullopt},
        {u"0002147483647", kMax},
        {u"99999999999999999999", std::nullopt},
        // everything else fails
        {u"12px", std::nullopt},
        {u"1 0", std::nullopt},
        {u"1.5", std::nullopt},
        {u"0x", std::nullopt},
        {u"$", std::nullopt},
        {u"x", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"+-1", std::nullopt},
        {u"--1", std::nullopt},
        {u"", std::nullopt},
        {u" 1", std::nullopt},
        {u"1 ", std::nullopt},
        {u"0x-1", std::nullopt},
        {u"$+1", std::nullopt},
        {u"00x1", std::nullopt},
        {u"0xG", std::nullopt},
        {u"1e3", std::nullopt},
        {u"１２", std::nullopt},
        {u"\u30001", std::nullopt},
        {u"0b101", std::nullopt},
        {u"1-", std::nullopt},
        {u"$$1", std::nullopt},
    };
    // Worked examples: "-$FFFFFFFF" is -1 negated, giving 1. "-$80000000" is kMin negated, which
    // wraps back to kMin. "$1FFFFFFFF" and "$100000000" fail with nine significant digits, while
    // leading zeros as in "0x00000000FFFFFFFF" do not count. "00x1" fails because the prefix must
    // come right after the sign.
    for (const auto& row : cases) {
        EXPECT_EQ(ParseInteger(row.text), row.value) << rtl::ToUtf8(row.text);
    }
}

TEST(IntegerText, WritesPlainDecimal)
{
    const struct {
        std::int32_t value;
        const char16_t* text;
    } cases[] = {{0, u"0"}, {10, u"10"}, {-40, u"-40"}, {kMax, u"2147483647"}, {kMin, u"-2147483648"}};
    for (const auto& row : cases) {
        // Both directions are checked for each value, kMin included, whose text "-2147483648" must
        // parse without overflow.
        EXPECT_EQ(IntegerText(row.value), row.text);
        EXPECT_EQ(ParseInteger(IntegerText(row.value)), row.value);
    }
}

}  // namespace
