#pragma once
// The time separator a locale writes, taken from its strftime-style time pattern.

#include <string_view>

namespace rtl {

// The character that stands between the pattern's first hour field (%H, %I, %k, %l, with any
// flags, width or E/O modifier) and a minute field (%M) that directly follows it, when it is
// an ASCII punctuation character other than '%'. %T, %R and %r, should one of them come first,
// stand for their colon forms and give ':'. Anything else (no hour field, a letter, ideograph
// or blank after it, no minute field after that) gives the null character: no separator.
char16_t TimeSeparatorFromPattern(std::u16string_view pattern);

}  // namespace rtl
