#pragma once
// Case folding for names that are compared without regard to case. Every code point is
// mapped to its simple upper-case form by the Unicode rules of the C.UTF-8 locale, so the
// comparison does not depend on the user's locale and is not limited to ASCII.

#include <string_view>

namespace rtl {

// Whether `a` and `b` are equal once every code point of both is upper-cased (one code point
// to one, as towupper does; a surrogate pair is mapped as the code point it encodes, a lone
// surrogate is kept as is). Allocates nothing.
bool SameText(std::u16string_view a, std::u16string_view b);

}  // namespace rtl
