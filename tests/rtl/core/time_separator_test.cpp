#include "platform/rtl/core/time_separator.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/core/ustring.h"

namespace {

TEST(TimeSeparatorFromPattern, TakesTheCharacterBetweenHourAndMinute)
{
    struct Case {
        std::u16string pattern;
        char16_t separator;
    };
    const Case cases[] = {
        // Short time patterns that locales have.
        {u"HH:mm", u':'},
        {u"H:mm", u':'},
        {u"h:mm a", u':'},
        {u"a h:mm", u':'},
        {u"ah:mm", u':'},
        {u"Bh:mm", u':'},        // a flexible day period first
        {u"h:mm\u202Fa", u':'},  // a narrow no-break space before the day period
        {u"H:m", u':'},
        {u"HH.mm", u'.'},
        {u"a h.mm", u'.'},
        {u"H:mm 'ч'.", u':'},    // the full stop after the quoted unit word is no separator
        {u"a 'ga' h:mm", u':'},  // nor are the letters quoted before the hour
        {u"K:mm a", u':'},
        {u"kk:mm", u':'},
        {u"HH-mm", u'-'},
        // Quoted literals count as the text they stand for.
        {u"HH'.'mm", u'.'},
        {u"HH''mm", u'\''},
        {u"HH'''mm", u'\0'},  // an unclosed quote runs to the end: no minute field
        // Words, blanks or more than one character between the fields are no separator.
        {u"HH 'h' mm", u'\0'},
        {u"H'h'mm", u'\0'},
        {u"HH mm", u'\0'},
        {u"HHmm", u'\0'},
        {u"HH::mm", u'\0'},
        {u"HH\uFF1Amm", u'\0'},  // a full-width colon is not ASCII
        {u"HH\u6642mm\u5206", u'\0'},
        // A punctuation character that is not followed by the minute field.
        {u"HH:ss", u'\0'},
        {u"HH:", u'\0'},
        {u"HH.'mm'", u'\0'},  // quoted, "mm" is text
        // No hour field at all, or only quoted letters.
        {u"", u'\0'},
        {u"mm:ss", u'\0'},
        {u"'HH':mm", u'\0'},
        {u"a", u'\0'},
        // The first hour field decides, even when a later one would give a separator.
        {u"HH h:mm", u'\0'},
        {u"HH.mm h:mm", u'.'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rtl::TimeSeparatorFromPattern(c.pattern), c.separator) << rtl::ToUtf8(c.pattern);
    }
}

}  // namespace
