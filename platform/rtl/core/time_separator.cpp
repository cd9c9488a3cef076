#include "platform/rtl/core/time_separator.h"

#include <cstddef>
#include <optional>

namespace rtl {
namespace {

constexpr char16_t kNoSeparator = u'\0';

bool IsAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsAsciiPunctuation(char16_t c)
{
    return (c >= u'!' && c <= u'/') || (c >= u':' && c <= u'@') || (c >= u'[' && c <= u'`') ||
           (c >= u'{' && c <= u'~');
}

// One conversion of the pattern, "%" up to its conversion character.
struct Conversion {
    char16_t letter;
    std::size_t end;  // index just past it
};

// Reads the conversion that starts with the '%' at `pos`: flags, width, then an E or O
// modifier, then the conversion character. Nothing when the pattern ends first.
std::optional<Conversion> ReadConversion(std::u16string_view pattern, std::size_t pos)
{
    std::size_t i = pos + 1;
    while (i < pattern.size() &&
           std::u16string_view(u"_-0^#").find(pattern[i]) != std::u16string_view::npos) {
        ++i;
    }
    while (i < pattern.size() && IsAsciiDigit(pattern[i]))
        ++i;
    if (i < pattern.size() && (pattern[i] == u'E' || pattern[i] == u'O')) ++i;
    if (i >= pattern.size()) return std::nullopt;
    return Conversion{pattern[i], i + 1};
}

bool IsHourField(char16_t letter)
{
    return letter == u'H' || letter == u'I' || letter == u'k' || letter == u'l';
}

bool IsColonForm(char16_t letter)
{
    return letter == u'T' || letter == u'R' || letter == u'r';
}

// The separator after an hour field that ends at `pos`.
char16_t SeparatorAt(std::u16string_view pattern, std::size_t pos)
{
    if (pos >= pattern.size()) return kNoSeparator;
    const char16_t candidate = pattern[pos];
    if (candidate == u'%' || !IsAsciiPunctuation(candidate)) return kNoSeparator;
    const std::size_t next = pos + 1;
    if (next >= pattern.size() || pattern[next] != u'%') return kNoSeparator;
    const auto minute = ReadConversion(pattern, next);
    return minute && minute->letter == u'M' ? candidate : kNoSeparator;
}

}  // namespace

char16_t TimeSeparatorFromPattern(std::u16string_view pattern)
{
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        if (pattern[pos] != u'%') {
            ++pos;
            continue;
        }
        const auto conversion = ReadConversion(pattern, pos);
        if (!conversion) break;
        if (IsColonForm(conversion->letter)) return u':';
        if (IsHourField(conversion->letter)) return SeparatorAt(pattern, conversion->end);
        pos = conversion->end;  // "%%" and every other field: read on
    }
    return kNoSeparator;
}

}  // namespace rtl
