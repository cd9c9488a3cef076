#pragma once
// Code points in UTF-16 text: surrogate pairs in and out. A lone surrogate reads as itself.

#include <cstddef>
#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl::utf16 {

inline bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
inline bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
inline bool IsSurrogate(char32_t code_point)
{
    return code_point >= 0xD800 && code_point <= 0xDFFF;
}

// The code point at `pos`; advances `pos` past it.
inline char32_t NextCodePoint(std::u16string_view text, std::size_t& pos)
{
    const char16_t unit = text[pos++];
    if (IsHighSurrogate(unit) && pos < text.size() && IsLowSurrogate(text[pos])) {
        const char16_t low = text[pos++];
        return 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
    return unit;
}

inline void AppendCodePoint(UnicodeString& out, char32_t code_point)
{
    if (code_point < 0x10000) {
        out += static_cast<char16_t>(code_point);
    } else {
        code_point -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code_point >> 10));
        out += static_cast<char16_t>(0xDC00 + (code_point & 0x3FF));
    }
}

}  // namespace rtl::utf16
