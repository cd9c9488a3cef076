#pragma once
// The line syntax of a settings file: where lines end, what counts as a blank, and what a
// trimmed line is.

#include <string_view>
#include <vector>

#include "platform/rtl/core/ustring.h"

namespace rtl::ini {

// The lines of `text`. A line ends at CR, LF or CR LF (LF CR is two line ends); a last line
// without a line end counts; a NUL ends the text and nothing after it is read.
std::vector<std::u16string_view> SplitLines(std::u16string_view text);

// Whether `unit` is a blank: U+0000 to U+0020 only (so not U+00A0 nor U+3000).
constexpr bool IsBlank(char16_t unit)
{
    return unit <= 0x20;
}

// `text` without blanks at either end.
std::u16string_view TrimBlanks(std::u16string_view text);

enum class LineKind {
    Empty,    // nothing but blanks; ignored
    Comment,  // begins with ';'; ignored
    Header,   // "[name]"; `name` is the trimmed text between the brackets
    Entry,    // holds '='; `name` and `value` are the trimmed text around the first '='
    Bare,     // anything else; `text` is the trimmed line
};

struct ClassifiedLine {
    LineKind kind = LineKind::Empty;
    std::u16string_view text;   // the trimmed line
    std::u16string_view name;   // Header and Entry
    std::u16string_view value;  // Entry
};

// What one raw line of the file is. Entries and bare lines before the first header are the
// caller's to drop: the line alone cannot tell.
ClassifiedLine ClassifyLine(std::u16string_view line);

}  // namespace rtl::ini
