#include "platform/rtl/core/unicode_case.h"

#include <locale.h>
#include <wctype.h>

namespace rtl {
namespace {

// Created once and kept for the life of the process. If the C.UTF-8 locale is missing (it is
// part of every glibc since 2.35 and of Debian's before that), only ASCII is folded.
locale_t CaseLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    return locale;
}

char32_t UpperCodePoint(char32_t code_point)
{
    if (code_point < 0x80) {
        return code_point >= u'a' && code_point <= u'z' ? code_point - (u'a' - u'A') : code_point;
    }
    const locale_t locale = CaseLocale();
    if (locale == locale_t{}) return code_point;
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(code_point), locale));
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Reads the code point at `pos` and advances past it; a lone surrogate reads as itself.
char32_t NextCodePoint(std::u16string_view text, std::size_t& pos)
{
    const char16_t unit = text[pos++];
    if (IsHighSurrogate(unit) && pos < text.size() && IsLowSurrogate(text[pos])) {
        const char16_t low = text[pos++];
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
    return unit;
}

void AppendCodePoint(UnicodeString& out, char32_t code_point)
{
    if (code_point < 0x10000) {
        out += static_cast<char16_t>(code_point);
    } else {
        code_point -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code_point >> 10));
        out += static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
    }
}

}  // namespace

UnicodeString UpperCase(std::u16string_view text)
{
    UnicodeString upper;
    upper.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        AppendCodePoint(upper, UpperCodePoint(NextCodePoint(text, pos)));
    return upper;
}

bool SameText(std::u16string_view a, std::u16string_view b)
{
    std::size_t pos_a = 0;
    std::size_t pos_b = 0;
    while (pos_a < a.size() && pos_b < b.size()) {
        const char16_t unit_a = a[pos_a];
        const char16_t unit_b = b[pos_b];
        if (unit_a == unit_b && !IsHighSurrogate(unit_a)) {
            ++pos_a;
            ++pos_b;
            continue;
        }
        if (UpperCodePoint(NextCodePoint(a, pos_a)) != UpperCodePoint(NextCodePoint(b, pos_b))) return false;
    }
    return pos_a == a.size() && pos_b == b.size();
}

}  // namespace rtl
