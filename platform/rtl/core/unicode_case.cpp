#include "platform/rtl/core/unicode_case.h"

#include <locale.h>
#include <wctype.h>

#include "platform/rtl/core/utf16.h"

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

}  // namespace

bool SameText(std::u16string_view a, std::u16string_view b)
{
    std::size_t pos_a = 0;
    std::size_t pos_b = 0;
    while (pos_a < a.size() && pos_b < b.size()) {
        const char16_t unit_a = a[pos_a];
        const char16_t unit_b = b[pos_b];
        if (unit_a == unit_b && !utf16::IsHighSurrogate(unit_a)) {
            ++pos_a;
            ++pos_b;
            continue;
        }
        if (UpperCodePoint(utf16::NextCodePoint(a, pos_a)) != UpperCodePoint(utf16::NextCodePoint(b, pos_b)))
            return false;
    }
    return pos_a == a.size() && pos_b == b.size();
}

}  // namespace rtl
