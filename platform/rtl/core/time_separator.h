#pragma once
// The time separator a locale writes, taken from its short time pattern.

#include <string_view>

namespace rtl {

// The character that stands between the first hour field of a CLDR date pattern (a run of H,
// h, k or K) and a minute field (m) that directly follows it, when that is a single ASCII
// punctuation character, quoted ("HH'.'mm") or not. Anything else (no hour field, letters,
// blanks or more than one character between the fields, no minute field after them) gives
// the null character: no separator.
char16_t TimeSeparatorFromPattern(std::u16string_view pattern);

}  // namespace rtl
