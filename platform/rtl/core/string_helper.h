#pragma once
// Substrings by zero-based index. Neither raises: indexes and lengths past either end are
// cut back to the text.

#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl {

// Every character from `StartIndex` to the end.
UnicodeString Substring(std::u16string_view text, int StartIndex);

// At most `Length` characters from `StartIndex` on.
UnicodeString Substring(std::u16string_view text, int StartIndex, int Length);

}  // namespace rtl
