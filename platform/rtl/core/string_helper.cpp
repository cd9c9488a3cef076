/*
 * Clamps the start into the text before taking a substring, so std::u16string_view::substr never
 * throws.
 */
#include "platform/rtl/core/string_helper.h"

#include <algorithm>
#include <cstddef>

namespace rtl {
namespace {

std::size_t ClampedStart(std::u16string_view text, int StartIndex)
{
    return std::min(static_cast<std::size_t>(std::max(StartIndex, 0)), text.size());
}

}  // namespace

UnicodeString Substring(std::u16string_view text, int StartIndex)
{
    return UnicodeString(text.substr(ClampedStart(text, StartIndex)));
}

UnicodeString Substring(std::u16string_view text, int StartIndex, int Length)
{
    // A negative length becomes zero; substr itself stops a length that runs past the end at the
    // text's end.
    return UnicodeString(
        text.substr(ClampedStart(text, StartIndex), static_cast<std::size_t>(std::max(Length, 0))));
}

}  // namespace rtl
