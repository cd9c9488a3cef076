/*
 * Parses and prints the whole numbers of settings values. ParseInteger takes one optional sign,
 * then either a hexadecimal prefix with up to eight significant hex digits read as a 32-bit
 * pattern, or decimal digits checked against the signed range; blanks or anything else make it
 * refuse. IntegerText writes plain decimal.
 */
#include "platform/rtl/settings/integer_text.h"

#include <charconv>

namespace rtl::ini {
namespace {

constexpr std::size_t kMaxHexDigits = 8;

int HexDigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
    return -1;
}

bool IsX(char16_t unit)
{
    return unit == u'x' || unit == u'X';
}

// Length of the hexadecimal prefix at the start of `text`, or 0 when there is none.
std::size_t HexPrefixLength(std::u16string_view text)
{
    // '$' or a lone x is a one-unit prefix; "0x" is tested second because its first unit is a
    // digit.
    if (text.starts_with(u'$') || (!text.empty() && IsX(text.front()))) return 1;
    if (text.size() >= 2 && text[0] == u'0' && IsX(text[1])) return 2;
    return 0;
}

std::optional<std::uint32_t> ParseHexPattern(std::u16string_view digits)
{
    if (digits.empty()) return std::nullopt;
    std::uint32_t pattern = 0;
    std::size_t significant = 0;
    for (const char16_t unit : digits) {
        const int digit = HexDigitValue(unit);
        if (digit < 0) return std::nullopt;
        // Leading zeros are not counted, so "$0000000FF" is accepted; since at most eight digits
        // follow the first non-zero one, the shifts lose no bits.
        if (significant > 0 || digit != 0) ++significant;
        if (significant > kMaxHexDigits) return std::nullopt;
        pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    return pattern;
}

// The magnitude of a decimal number, or nullopt beyond 2^31 (the largest a negative number
// may reach).
std::optional<std::uint32_t> ParseDecimalMagnitude(std::u16string_view digits)
{
    constexpr std::uint32_t kLimit = 0x80000000u;
    if (digits.empty()) return std::nullopt;
    // Held in 64 bits and checked after every digit, the value stays below 10 * 2^31 + 10 and
    // cannot wrap.
    std::uint64_t magnitude = 0;
    for (const char16_t unit : digits) {
        if (unit < u'0' || unit > u'9') return std::nullopt;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(unit - u'0');
        if (magnitude > kLimit) return std::nullopt;
    }
    return static_cast<std::uint32_t>(magnitude);
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::u16string_view text)
{
    bool negative = false;
    // Only one sign is taken: "+-5" leaves "-5", which neither digit parser accepts.
    if (text.starts_with(u'+') || text.starts_with(u'-')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }

    if (const std::size_t prefix = HexPrefixLength(text); prefix > 0) {
        const auto pattern = ParseHexPattern(text.substr(prefix));
        if (!pattern) return std::nullopt;
        // Two's complement throughout: negating 0x80000000 gives itself, as the pattern does.
        const std::uint32_t result = negative ? 0u - *pattern : *pattern;
        // For example, "$FFFFFFFF" gives the pattern 0xFFFFFFFF, which reads back as -1, and
        // "-$10" gives -16.
        return static_cast<std::int32_t>(result);
    }

    const auto magnitude = ParseDecimalMagnitude(text);
    if (!magnitude) return std::nullopt;
    // 2^31 passes only when negative: "-2147483648" gives the lowest int32, while "2147483648" is
    // refused.
    if (!negative && *magnitude > 0x7FFFFFFFu) return std::nullopt;
    return static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
}

UnicodeString IntegerText(std::int32_t value)
{
    // Sixteen chars hold the longest text, "-2147483648" at 11; to_chars writes no terminator, so
    // the length comes from ptr.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return FromAscii(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace rtl::ini
