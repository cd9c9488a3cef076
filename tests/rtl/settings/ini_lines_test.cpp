/*
 * Checks the two line-level steps of the settings parser. ForEachLine splits text at LF, CR or CR
 * LF and stops at the first NUL. ClassifyLine sorts one line into Empty, Comment, Header, Bare or
 * Entry and gives its trimmed name and value.
 */
#include "platform/rtl/settings/ini_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rtl::ini::ClassifyLine;
using rtl::ini::ForEachLine;
using rtl::ini::LineKind;

// Copies each line that ForEachLine hands over, in order, into owned strings so that the result
// compares against a vector.
std::vector<std::u16string> Lines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    ForEachLine(text, [&](std::u16string_view line) { lines.emplace_back(line); });
    return lines;
}

// CR LF is one line end but LF CR is two. A final line end adds no empty line after it, and a last
// line with no end is still reported. The NUL rows are built with explicit lengths, since the
// literal alone would end at the NUL.
TEST(ForEachLine, EndsLinesAtCrLfAndCrLfButNotLfCr)
{
    using L = std::vector<std::u16string>;
    const struct {
        std::u16string text;
        L lines;
    } cases[] = {
        {u"a\nb", L{u"a", u"b"}},
        {u"a\rb", L{u"a", u"b"}},
        {u"a\r\nb\r\n", L{u"a", u"b"}},
        {u"a\n\rb", L{u"a", u"", u"b"}},    // LF then CR: two line ends
        {u"a\r\r\nb", L{u"a", u"", u"b"}},  // CR, then CR LF
        {u"a\r\n\nb", L{u"a", u"", u"b"}},
        {u"last line", L{u"last line"}},
        {u"", L{}},
        {u"\n", L{u""}},
        {std::u16string(u"a\nb\0c\nd", 7), L{u"a", u"b"}},  // a NUL ends the text
        {std::u16string(u"\0a", 2), L{}},
        {u"a\u2028b\u0085c", L{u"a\u2028b\u0085c"}},  // no other line separators
    };
    for (const auto& row : cases)
        EXPECT_EQ(Lines(row.text), row.lines);
}

// Blanks trimmed from both ends include tab and controls such as 0x01 and 0x1F, but not U+3000 or
// U+00A0. A header is a trimmed line that starts with '[' and ends with ']', so a trailing ";
// main" makes it Bare. ';' starts a comment only as the first non-blank character. Any other line
// with '=' is an Entry, split at the first '='.
TEST(ClassifyLine, TellsEveryKindOfLine)
{
    const struct {
        std::u16string line;
        LineKind kind;
        std::u16string name;
        std::u16string value;
    } cases[] = {
        {u"", LineKind::Empty, u"", u""},
        {u" \t\x01\x1F ", LineKind::Empty, u"", u""},
        {u"; comment = x", LineKind::Comment, u"", u""},
        {u"  ;[Form]", LineKind::Comment, u"", u""},
        {u"[Form]", LineKind::Header, u"Form", u""},
        {u"\t[ Form\t]  ", LineKind::Header, u"Form", u""},
        {u"[]", LineKind::Header, u"", u""},
        {u"[ ]", LineKind::Header, u"", u""},
        {u"[a]b]", LineKind::Header, u"a]b", u""},
        {u"[x=1]", LineKind::Header, u"x=1", u""},
        {u"[", LineKind::Bare, u"", u""},
        {u"[Form] ; main", LineKind::Bare, u"", u""},
        {u"[Form", LineKind::Bare, u"", u""},
        {u"# note", LineKind::Bare, u"", u""},
        {u"# note=1", LineKind::Entry, u"# note", u"1"},
        {u"X=10", LineKind::Entry, u"X", u"10"},
        {u" x \t= 10 ", LineKind::Entry, u"x", u"10"},
        {u"W = a = b ; c ", LineKind::Entry, u"W", u"a = b ; c"},
        {u"=", LineKind::Entry, u"", u""},
        {u"key=", LineKind::Entry, u"key", u""},
        {u"\u3000key\u3000=\u00A0v\u00A0", LineKind::Entry, u"\u3000key\u3000", u"\u00A0v\u00A0"},
        {u"\u3000", LineKind::Bare, u"", u""},
    };
    for (const auto& row : cases) {
        const auto classified = ClassifyLine(row.line);
        EXPECT_EQ(classified.kind, row.kind) << rtl::ToUtf8(row.line);
        EXPECT_EQ(classified.name, row.name) << rtl::ToUtf8(row.line);
        EXPECT_EQ(classified.value, row.value) << rtl::ToUtf8(row.line);
    }
}

}  // namespace
