#pragma once
// The line syntax of a settings file: where lines end, what counts as a blank, and what a
// trimmed line is.

#include <optional>
#include <string_view>

#include "platform/rtl/core/ustring.h"

namespace rtl::ini {

// Calls `visit` with each line of `text`, in order, without its line end. A line ends at CR,
// LF or CR LF (LF CR is two line ends); a last line without a line end counts; a NUL ends the
// text and nothing after it is read. The lines are visited rather than listed: a large file
// would otherwise hold a second copy of its line structure while it is parsed.
template <class Visit>
void ForEachLine(std::u16string_view text, Visit visit)
{
    text = text.substr(0, text.find(u'\0'));
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        if (text[end] == u'\r') ++end;
        if (end < text.size() && text[end] == u'\n') ++end;
        start = end;
    }
}

// Whether `unit` is a blank: U+0000 to U+0020 only (so not U+00A0 nor U+3000).
constexpr bool IsBlank(char16_t unit)
{
    return unit <= 0x20;
}

// `text` without blanks at either end.
std::u16string_view TrimBlanks(std::u16string_view text);

// The text before and after the first '=' of `line`, untrimmed; nullopt when it holds none.
// An entry is this split, both when it is read and when it is looked up.
struct EntryParts {
    std::u16string_view name;
    std::u16string_view value;
};
std::optional<EntryParts> SplitEntry(std::u16string_view line);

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
